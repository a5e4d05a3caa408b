// Reads and writes a judgement table of more than 10 MB (UTF-16 little-endian, Japanese text)
// with our XML library, parses the same bytes with pugixml, expat and libxml2 into their trees,
// saves pugixml's tree, and decodes the Shift_JIS form against iconv alone. Then the road of one
// big boring through the add-ons: get, get_depth_text over every row, build, and the viewer's
// legend of a large judgement table, each at two sizes. Prints our times as ratios to theirs
// beside the goals, the heap the trees take, and how the road's costs grow. The real boring files
// of a folder are read the same way, all held in memory, against pugixml on their UTF-8 bytes as
// they are, beside what a read cannot skip: their trees made of bare nodes, and their tags' places.
//
//   xml_bench [benchmark flags] [--boring=FILE] [--real=DIR] [--one-round=read|parse|pugixml]
// --boring=FILE writes the big boring (100,000 rows) to FILE for measuring lnhost, and exits.
// --one-round=WHAT reads every real file once (RealRound), after a round uncounted, and exits:
// for instruction counts.
// --real=DIR (or LITHONOTE_REAL_FILES=DIR) names the folder of real files; without either, the
// corpus folder beside the source tree, if there is one.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <iconv.h>
#include <libxml/parser.h>
#include <malloc.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "common/text_column_data.h"
#include "common/text_column_xml.h"
#include "common/version_code.h"
#include "host/addon_loading.h"
#include "host/host_objects.h"
#include "interface/data_exports.h"
#include "interface/text_column_xml_exports.h"
#include "interface/ui_addon_exports.h"
#include "interface/viewer_exports.h"
#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "sdk/blank_drawing_context.h"
#include "util/xml/node_blocks.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace {

// Heap accounting for the memory figures: every operator new and pugixml's and expat's own
// allocations, each as the block the C library keeps for it (usable size and its size word).
// Counting is switched on only around the measurements, never while timing.
std::int64_t BlockBytes(void* block) {
    return static_cast<std::int64_t>(malloc_usable_size(block) + sizeof(std::size_t));
}

struct HeapCount {
    bool on = false;
    std::int64_t live = 0;
    std::int64_t peak = 0;
};
HeapCount heap;

void* CountedAlloc(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && heap.on) {
        heap.live += BlockBytes(block);
        heap.peak = std::max(heap.peak, heap.live);
    }
    return block;
}

void* CountedRealloc(void* block, std::size_t size) {
    if (block != nullptr && heap.on) {
        heap.live -= BlockBytes(block);
    }
    void* moved = std::realloc(block, size);
    if (moved != nullptr && heap.on) {
        heap.live += BlockBytes(moved);
        heap.peak = std::max(heap.peak, heap.live);
    }
    return moved;
}

// Kept out of line: the replaced operator delete ends here, and inlined it would look to the
// compiler like a free of what new returned.
[[gnu::noinline]] void CountedFree(void* block) {
    if (block != nullptr && heap.on) {
        heap.live -= BlockBytes(block);
    }
    std::free(block);
}

// What one read adds to the heap: the tree it leaves, and the most it held on the way.
struct HeapUse {
    std::int64_t tree = 0;
    std::int64_t peak = 0;
};

template <typename Read>
HeapUse MeasureHeap(Read&& read) {
    heap.on = true;
    heap.live = 0;
    heap.peak = 0;
    read();
    heap.on = false;
    return {heap.live, heap.peak};
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = CountedAlloc(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (heap.on) {
        heap.live += BlockBytes(block);
        heap.peak = std::max(heap.peak, heap.live);
    }
    return block;
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* block) noexcept {
    CountedFree(block);
}
void operator delete[](void* block) noexcept {
    CountedFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
    CountedFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    CountedFree(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    CountedFree(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    CountedFree(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    CountedFree(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    CountedFree(block);
}

namespace {

using lithonote::TDwXmlDocument;
using lithonote::TDwXmlNode;

// The character `offset` places after `first`, for varied symbols.
std::u16string Letter(char16_t first, std::size_t offset) {
    return std::u16string(1, static_cast<char16_t>(first + offset));
}

constexpr std::size_t kRows = 44000;  // a little over 10 MB

const char16_t* const kComments[] = {
    u"黒色の軟弱な粘土。有機物を多く含み、含水比が高い。",
    u"砂質シルト（締まり緩い）。細粒分に富み、所々に雲母片を混入する。",
    u"礫混り砂。φ2〜20mmの亜円礫を含み、N値は20前後を示す。",
    u"凝灰岩の風化部。亀裂が発達し、コアは岩片状〜土砂状で採取された。",
};

struct Sample {
    std::string utf16;      // the file as our writer makes it
    std::string shift_jis;  // the same text in Shift_JIS
    std::u16string text;    // decoded text
};

const Sample& Document() {
    static const Sample sample = [] {
        TDwXmlDocument document;
        TDwXmlNode* top = document.Root.AddChild(u"判定表テーブル");
        for (std::size_t i = 0; i < kRows; ++i) {
            TDwXmlNode* row = top->AddChild(u"定義リスト_定義");
            row->AddChild(u"定義_シンボル")->Text =
                u"記号" + Letter(u'A', i % 26) + Letter(u'0', i % 10);
            row->AddChild(u"定義_説明")->Text =
                std::u16string(kComments[i % 4]) + u" <" + Letter(u'0', i % 10) + u">";
        }
        Sample made;
        lithonote::ToText(document, made.text, u"  ", true);
        made.utf16 =
            "\xFF\xFE" + lithonote::platform::EncodeText(
                             made.text, lithonote::platform::TextEncoding::Utf16LittleEndian);
        made.shift_jis =
            lithonote::platform::EncodeText(made.text, lithonote::platform::TextEncoding::ShiftJis);
        return made;
    }();
    return sample;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void OursRead(benchmark::State& state) {
    const Sample& sample = Document();
    // The reader rewrites only ISO-2022-JP and EUC-JP streams: these bytes stay as they are and
    // serve every round, as pugixml's and expat's do.
    std::string stream = sample.utf16;
    for (auto _ : state) {
        TDwXmlDocument document;
        if (!lithonote::ParseXmlStream(stream, document, 0)) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(document.Root.Children.size());
    }
    SetBytes(state, sample.utf16.size());
}

void OursParseDecodedText(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        TDwXmlDocument document;
        lithonote::Parse(document, sample.text, 1);
        benchmark::DoNotOptimize(document.Root.Children.size());
    }
    SetBytes(state, sample.utf16.size());
}

const auto kOurFile = std::filesystem::temp_directory_path() / "lithonote_bench.lnjudge";
const auto kPugixmlFile = std::filesystem::temp_directory_path() / "lithonote_bench_pugi.xml";

void OursWrite(benchmark::State& state) {
    const Sample& sample = Document();
    TDwXmlDocument document;
    lithonote::Parse(document, sample.text, 1);
    for (auto _ : state) {
        lithonote::WriteXmlFile(kOurFile, document, true);
    }
    std::filesystem::remove(kOurFile);
    SetBytes(state, sample.utf16.size());
}

void Pugixml(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        pugi::xml_document document;
        const auto result = document.load_buffer(sample.utf16.data(), sample.utf16.size(),
                                                 pugi::parse_default, pugi::encoding_auto);
        if (!result) {
            state.SkipWithError(result.description());
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    SetBytes(state, sample.utf16.size());
}

// The same file as ours: UTF-16 little-endian with byte-order mark, two blanks of indent.
void PugixmlSave(benchmark::State& state) {
    const Sample& sample = Document();
    pugi::xml_document document;
    document.load_buffer(sample.utf16.data(), sample.utf16.size(), pugi::parse_default,
                         pugi::encoding_auto);
    for (auto _ : state) {
        if (!document.save_file(kPugixmlFile.c_str(), "  ",
                                pugi::format_default | pugi::format_write_bom,
                                pugi::encoding_utf16_le)) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(kPugixmlFile);
    SetBytes(state, sample.utf16.size());
}

// expat has no tree of its own: a plain one is built in its callbacks.
struct ExpatNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<ExpatNode>> children;
    ExpatNode* parent = nullptr;
};

const XML_Memory_Handling_Suite kExpatMemory = {CountedAlloc, CountedRealloc, CountedFree};

bool ExpatRead(const std::string& bytes, ExpatNode& root) {
    ExpatNode* current = &root;
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kExpatMemory, nullptr);
    XML_SetUserData(parser, &current);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char** attributes) {
            auto*& node = *static_cast<ExpatNode**>(user);
            auto child = std::make_unique<ExpatNode>();
            child->name = name;
            for (; attributes[0] != nullptr; attributes += 2) {
                child->attributes.emplace_back(attributes[0], attributes[1]);
            }
            child->parent = node;
            node->children.push_back(std::move(child));
            node = node->children.back().get();
        },
        [](void* user, const XML_Char*) {
            auto*& node = *static_cast<ExpatNode**>(user);
            node = node->parent;
        });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        (*static_cast<ExpatNode**>(user))->text.append(text, static_cast<std::size_t>(length));
    });
    const bool parsed =
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return parsed;
}

void Expat(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        ExpatNode root;
        if (!ExpatRead(sample.utf16, root)) {
            state.SkipWithError("expat failed");
        }
        benchmark::DoNotOptimize(root.children.size());
    }
    SetBytes(state, sample.utf16.size());
}

void Libxml2(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        xmlDocPtr document =
            xmlReadMemory(sample.utf16.data(), static_cast<int>(sample.utf16.size()), nullptr,
                          nullptr, XML_PARSE_NONET);
        if (document == nullptr) {
            state.SkipWithError("libxml2 failed");
        }
        xmlFreeDoc(document);
    }
    SetBytes(state, sample.utf16.size());
}

// The decoding a file read does before parsing: bytes to the text Parse reads.
void OursShiftJisDecode(benchmark::State& state) {
    const Sample& sample = Document();
    std::string stream = sample.shift_jis;  // not rewritten: it serves every round
    for (auto _ : state) {
        std::int32_t encoding = lithonote::kEncodingShiftJis;
        const auto text = lithonote::DecodeXmlText(stream, encoding);
        benchmark::DoNotOptimize(text->size());
    }
    SetBytes(state, sample.shift_jis.size());
}

void IconvShiftJisDecode(benchmark::State& state) {
    const Sample& sample = Document();
    std::vector<char> out(sample.shift_jis.size() * 2 + 16);
    for (auto _ : state) {
        iconv_t handle = iconv_open("UTF-16LE", "CP932");
        auto* in = const_cast<char*>(sample.shift_jis.data());
        std::size_t in_left = sample.shift_jis.size();
        char* target = out.data();
        std::size_t out_left = out.size();
        iconv(handle, &in, &in_left, &target, &out_left);
        iconv_close(handle);
        benchmark::DoNotOptimize(out_left);
    }
    SetBytes(state, sample.shift_jis.size());
}

BENCHMARK(OursRead)->Unit(benchmark::kMillisecond);
BENCHMARK(OursParseDecodedText)->Unit(benchmark::kMillisecond);
BENCHMARK(OursWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Expat)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(OursShiftJisDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvShiftJisDecode)->Unit(benchmark::kMillisecond);

// --- Real boring files --------------------------------------------------------------------

// The folder of real files: --real=DIR, else LITHONOTE_REAL_FILES, else the built-in default.
std::filesystem::path real_folder = std::getenv("LITHONOTE_REAL_FILES") != nullptr
                                        ? std::getenv("LITHONOTE_REAL_FILES")
                                        : LITHONOTE_REAL_FILES_DEFAULT;

struct RealFile {
    std::filesystem::path path;
    std::string bytes;
    std::u16string text;  // what our reader parses
    std::int32_t encoding = 0;
};

struct RealFiles {
    std::vector<RealFile> files;
    std::size_t bytes = 0;
};

const RealFiles& Real() {
    static const RealFiles real = [] {
        RealFiles made;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(real_folder, error)) {
            if (entry.path().extension() != ".xml") {
                continue;
            }
            RealFile file;
            file.path = entry.path();
            file.bytes = lithonote::platform::ReadFileBytes(file.path);
            std::string stream = file.bytes;
            file.text = lithonote::DecodeXmlText(stream, file.encoding).value_or(u"");
            made.bytes += file.bytes.size();
            made.files.push_back(std::move(file));
        }
        std::sort(made.files.begin(), made.files.end(),
                  [](const RealFile& a, const RealFile& b) { return a.path < b.path; });
        return made;
    }();
    return real;
}

// Runs `read` over every real file each round; false from it stops with an error.
template <typename Read>
void ForRealFiles(benchmark::State& state, Read&& read) {
    const RealFiles& real = Real();
    if (real.files.empty()) {
        state.SkipWithError("no real files");
        return;
    }
    for (auto _ : state) {
        for (const RealFile& file : real.files) {
            if (!read(file)) {
                state.SkipWithError(file.path.filename().c_str());
                return;
            }
        }
    }
    SetBytes(state, real.bytes);
}

// One file each, as the benchmarks below read it.
bool OursReadFile(const RealFile& file) {
    // Streams of UTF-8 and Shift_JIS are read without being rewritten: each serves every round.
    std::string& stream = const_cast<std::string&>(file.bytes);
    TDwXmlDocument document;
    const bool read = lithonote::ParseXmlStream(stream, document, 0);
    benchmark::DoNotOptimize(document.Root.Children.size());
    return read;
}

bool OursParseFile(const RealFile& file) {
    TDwXmlDocument document;
    const bool read = lithonote::Parse(document, file.text, file.encoding);
    benchmark::DoNotOptimize(document.Root.Children.size());
    return read;
}

// pugixml takes the UTF-8 bytes as they are, whatever their declaration names.
bool PugixmlReadFile(const RealFile& file) {
    pugi::xml_document document;
    const auto result = document.load_buffer(file.bytes.data(), file.bytes.size(),
                                             pugi::parse_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(document.first_child());
    return static_cast<bool>(result);
}

bool OursDecodeFile(const RealFile& file) {
    std::string& stream = const_cast<std::string&>(file.bytes);
    std::int32_t encoding = 0;
    const auto text = lithonote::DecodeXmlText(stream, encoding);
    benchmark::DoNotOptimize(text->size());
    return text.has_value();
}

// iconv alone from UTF-8 to UTF-16, into a buffer kept between files.
bool IconvDecodeFile(const RealFile& file) {
    static std::vector<char> out;
    out.resize(file.bytes.size() * 2 + 16);
    iconv_t handle = iconv_open("UTF-16LE", "UTF-8");
    auto* in = const_cast<char*>(file.bytes.data());
    std::size_t in_left = file.bytes.size();
    char* target = out.data();
    std::size_t out_left = out.size();
    const std::size_t result = iconv(handle, &in, &in_left, &target, &out_left);
    iconv_close(handle);
    benchmark::DoNotOptimize(out_left);
    return result != static_cast<std::size_t>(-1);
}

// What the node record the hosts share costs before a byte is read: each real file's tree made
// again with no names or texts, from node blocks as a parse makes it, each children array at its
// size, and released. A floor under both our reads.
struct BareShape {
    std::vector<std::uint32_t> children;  // each node's count of children, depth first
};

void CountChildren(const TDwXmlNode& node, std::vector<std::uint32_t>& counts) {
    counts.push_back(static_cast<std::uint32_t>(node.Children.size()));
    for (const auto& child : node.Children) {
        CountChildren(*child, counts);
    }
}

// Each real file's shape, in the files' order.
const std::vector<BareShape>& BareShapes() {
    static const std::vector<BareShape> shapes = [] {
        std::vector<BareShape> made;
        for (const RealFile& file : Real().files) {
            TDwXmlDocument document;
            lithonote::Parse(document, file.text, file.encoding);
            made.emplace_back();
            CountChildren(document.Root, made.back().children);
        }
        return made;
    }();
    return shapes;
}

void MakeBareNodes(lithonote::xml_detail::NodeBlockFiller& blocks, TDwXmlNode& parent,
                   const std::vector<std::uint32_t>& counts, std::size_t& next) {
    const std::uint32_t count = counts[next++];
    parent.Children.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        parent.Children.push_back(blocks.MakeNode(&parent));
        MakeBareNodes(blocks, *parent.Children.back(), counts, next);
    }
}

bool BareNodesOfFile(const RealFile& file) {
    const BareShape& shape = BareShapes()[static_cast<std::size_t>(&file - Real().files.data())];
    TDwXmlDocument document;
    {
        lithonote::xml_detail::NodeBlockFiller blocks;
        blocks.ExpectNodes(shape.children.size());
        std::size_t next = 0;
        MakeBareNodes(blocks, document.Root, shape.children, next);
    }
    benchmark::DoNotOptimize(document.Root.Children.size());
    return true;
}

// What finding the tags costs before anything is made of them: the place of every "<" and ">"
// of each real file written to a list, sixty-four bytes compared a step, nothing checked. A search
// for each "<" and then its ">" (memchr) takes about twice as long on these files: their tags are
// a few dozen bytes apart, and the end of every search is guessed wrong. With the bare nodes, a
// floor under both our reads that reads no name or text.
bool TagBoundsOfFile(const RealFile& file) {
    static std::vector<std::uint32_t> bounds;
    const std::string_view bytes = file.bytes;
    if (bounds.size() < bytes.size()) {
        bounds.resize(bytes.size());
    }
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixty-four bytes a step: the marks of a step are taken one by one, and how many there are
    // is guessed wrong about once a step.
    const __m128i open = _mm_set1_epi8('<');
    const __m128i close = _mm_set1_epi8('>');
    for (; at + 64 <= bytes.size(); at += 64) {
        std::uint64_t marks = 0;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + 16 * part));
            marks |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, open), _mm_cmpeq_epi8(chunk, close))))}
                     << (16 * part);
        }
        for (; marks != 0; marks &= marks - 1) {
            bounds[count++] =
                static_cast<std::uint32_t>(at + static_cast<unsigned>(std::countr_zero(marks)));
        }
    }
#endif
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '<' || bytes[at] == '>') {
            bounds[count++] = static_cast<std::uint32_t>(at);
        }
    }
    benchmark::DoNotOptimize(bounds.data());
    benchmark::DoNotOptimize(count);
    return true;
}

// Every real file read once by `read`, for counting the instructions of one round:
// valgrind --tool=callgrind --toggle-collect='*RealRound*' xml_bench --one-round=read
__attribute__((noinline)) bool RealRound(bool (*read)(const RealFile&)) {
    bool all = true;
    for (const RealFile& file : Real().files) {
        all = read(file) && all;
    }
    return all;
}

// Each side of the real files' comparisons: a benchmark of its own, and a part of the rounds
// taken in turn below.
struct RealSide {
    const char* name;
    bool (*read)(const RealFile&);
};
constexpr RealSide kRealSides[] = {
    {"RealOursRead", OursReadFile},       {"RealOursParseDecodedText", OursParseFile},
    {"RealOursDecode", OursDecodeFile},   {"RealPugixml", PugixmlReadFile},
    {"RealIconvDecode", IconvDecodeFile}, {"RealBareNodes", BareNodesOfFile},
    {"RealTagBounds", TagBoundsOfFile},
};

void RealBenchmark(benchmark::State& state, bool (*read)(const RealFile&)) {
    ForRealFiles(state, read);
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of each side's rounds, by the side's name, from the rounds taken in turn.
std::map<std::string, std::vector<double>> paired_seconds;

// A round of every side in turn, each iteration starting one side further on: whatever changes
// the machine's pace between benchmarks (other work, its clock) falls on every side alike, and
// a ratio of two sides is taken round by round.
void RealRoundsInTurn(benchmark::State& state) {
    if (Real().files.empty()) {
        state.SkipWithError("no real files");
        return;
    }
    paired_seconds.clear();
    std::size_t turn = 0;
    constexpr std::size_t kCount = std::size(kRealSides);
    for (auto _ : state) {
        for (std::size_t k = 0; k < kCount; ++k) {
            const RealSide& side = kRealSides[(k + turn) % kCount];
            const double start = ThreadSeconds();
            if (!RealRound(side.read)) {
                paired_seconds.clear();
                state.SkipWithError(side.name);
                return;
            }
            paired_seconds[side.name].push_back(ThreadSeconds() - start);
        }
        ++turn;
    }
    SetBytes(state, Real().bytes * kCount);
}

// The sides named in `names`, joined by "+".
std::vector<std::string> SidesOf(std::string_view names) {
    std::vector<std::string> sides;
    for (std::size_t from = 0;;) {
        const std::size_t plus = names.find('+', from);
        sides.emplace_back(names.substr(from, plus - from));
        if (plus == std::string_view::npos) {
            return sides;
        }
        from = plus + 1;
    }
}

// Each round's seconds of the sides named in `names` together, or nothing when one of them was
// not taken.
std::vector<double> PairedSeconds(std::string_view names) {
    std::vector<double> sum;
    for (const std::string& side : SidesOf(names)) {
        const auto found = paired_seconds.find(side);
        if (found == paired_seconds.end() || (!sum.empty() && found->second.size() != sum.size())) {
            return {};
        }
        sum.resize(found->second.size());
        for (std::size_t i = 0; i < sum.size(); ++i) {
            sum[i] += found->second[i];
        }
    }
    return sum;
}

// The median over the rounds in turn of ours / theirs, or 0 when they were not taken. Ours may
// be several sides joined by "+", taken together.
double PairedRatio(std::string_view ours, std::string_view theirs) {
    const std::vector<double> a = PairedSeconds(ours);
    const std::vector<double> b = PairedSeconds(theirs);
    if (a.size() != b.size() || a.empty()) {
        return 0;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (b[i] > 0) {
            ratios.push_back(a[i] / b[i]);
        }
    }
    if (ratios.empty()) {
        return 0;
    }
    std::nth_element(ratios.begin(),
                     ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

const bool kRealBenchmarks = [] {
    for (const RealSide& side : kRealSides) {
        benchmark::RegisterBenchmark(side.name, RealBenchmark, side.read)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
// 200 rounds of each side: under two seconds.
BENCHMARK(RealRoundsInTurn)->Iterations(200)->Unit(benchmark::kMillisecond);

// --- The road of one big boring through the add-ons -----------------------------------------

using lithonote::host::AddonLibrary;

constexpr std::int64_t kBigRows = 100000;
constexpr std::int64_t kBigSymbols = 1000;

// The data add-on and one of its objects, loaded once.
struct DataAddon {
    DataAddon() : library(lithonote::host::DefaultAddonDirectory(), "lithonote_data") {
        lithonote::host::RequireGenuine(library, lithonote::host::KnownAddon("lithonote_data"));
    }
    AddonLibrary library;
    template <typename Name>
    typename Name::Fn Export() const {
        return library.Export<Name>();
    }
};

const DataAddon& Data() {
    static const DataAddon addon;
    return addon;
}

// A boring document element with a text column of `rows` rows and `symbols` table rows.
std::unique_ptr<TDwXmlDocument> Boring(std::int64_t rows, std::int64_t symbols) {
    auto document = std::make_unique<TDwXmlDocument>();
    TDwXmlNode* boring = document->Root.AddChild(u"ボーリング情報");
    boring->AddChild(u"標題情報")->AddChild(u"調査名")->Text = u"福井県道路改良工事 地質調査";
    TDwXmlNode* column = boring->AddChild(lithonote::kXmlTextColumn);
    column->AddChild(lithonote::kXmlHeader)->Text = u"土質区分";
    TDwXmlNode* table = column->AddChild(lithonote::kXmlDefinitionList);
    for (std::int64_t i = 0; i < symbols; ++i) {
        TDwXmlNode* definition = table->AddChild(lithonote::kXmlDefinition);
        definition->AddChild(lithonote::kXmlDefinitionSymbol)->Text =
            Letter(u'A', static_cast<std::size_t>(i % 26)) + std::u16string(u"-") +
            Letter(u'0', static_cast<std::size_t>(i / 26 % 10)) +
            Letter(u'0', static_cast<std::size_t>(i / 260 % 10));
        definition->AddChild(lithonote::kXmlDefinitionComment)->Text =
            kComments[static_cast<std::size_t>(i % 4)];
    }
    TDwXmlNode* list = column->AddChild(lithonote::kXmlDataList);
    for (std::int64_t i = 0; i < rows; ++i) {
        TDwXmlNode* row = list->AddChild(lithonote::kXmlData);
        const std::string depth = std::to_string((i + 1) / 100) + "." +
                                  std::to_string((i + 1) % 100 / 10) + std::to_string((i + 1) % 10);
        row->AddChild(lithonote::kXmlDataDepth)->Text = std::u16string(depth.begin(), depth.end());
        row->AddChild(lithonote::kXmlDataText)->Text =
            Letter(u'A', static_cast<std::size_t>(i % 26)) + std::u16string(u"-0");
    }
    return document;
}

// An object of the data add-on filled by its get from a boring.
class FilledData {
  public:
    FilledData(std::int64_t rows, std::int64_t symbols) {
        Data().Export<lithonote::exports::CreateData>()(lithonote::kTextColumnDataVersion,
                                                        &object_);
        const auto document = Boring(rows, symbols);
        Data().Export<lithonote::exports::XmlGet>()(document->Root.Children[0].get(), object_);
    }
    FilledData(const FilledData&) = delete;
    FilledData& operator=(const FilledData&) = delete;
    ~FilledData() { Data().Export<lithonote::exports::DestroyData>()(&object_); }
    lithonote::TBasicAdditionalData* get() const { return object_; }

  private:
    lithonote::TBasicAdditionalData* object_ = nullptr;
};

void RoadGet(benchmark::State& state) {
    const auto document = Boring(state.range(0), 20);
    const FilledData data(0, 0);
    const auto get = Data().Export<lithonote::exports::XmlGet>();
    TDwXmlNode* boring = document->Root.Children[0].get();
    for (auto _ : state) {
        if (get(boring, data.get()) != state.range(0)) {
            state.SkipWithError("get lost rows");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoadDepthTexts(benchmark::State& state) {
    const FilledData data(state.range(0), 20);
    const auto count = Data().Export<lithonote::exports::GetDepthTextCount>();
    const auto get_depth_text = Data().Export<lithonote::exports::GetDepthText>();
    std::u16string buffer;
    for (auto _ : state) {
        const std::int32_t rows = count(data.get(), 0);
        for (std::int32_t row = 0; row < rows; ++row) {
            const std::int32_t size = get_depth_text(data.get(), 0, row, nullptr, nullptr, 0);
            buffer.resize(static_cast<std::size_t>(size));
            lithonote::TDepth depth;
            get_depth_text(data.get(), 0, row, &depth, buffer.data(), size);
            benchmark::DoNotOptimize(depth);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoadBuild(benchmark::State& state) {
    const FilledData data(state.range(0), 20);
    const auto build = Data().Export<lithonote::exports::XmlBuild>();
    for (auto _ : state) {
        TDwXmlNode boring;
        if (build(&boring, data.get()) != state.range(0)) {
            state.SkipWithError("build lost rows");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoadLegend(benchmark::State& state) {
    const FilledData data(10, state.range(0));
    const AddonLibrary viewer(lithonote::host::DefaultAddonDirectory(), "lithonote_viewer");
    lithonote::host::RequireGenuine(viewer, lithonote::host::KnownAddon("lithonote_viewer"));
    lithonote::host::HostBoring boring;
    boring.Keep(lithonote::kTextColumnDataName, data.get());
    viewer.Export<lithonote::exports::SetCurrentData>()(&boring);
    const auto code = static_cast<std::int32_t>(lithonote::kLogViewerCode);
    const auto size_fn = viewer.Export<lithonote::exports::GetLegendSize>();
    const auto legend_fn = viewer.Export<lithonote::exports::Legend2>();
    lithonote::sdk::BlankDrawingContext context(/*large_layout=*/false, 3400);
    for (auto _ : state) {
        std::int32_t size[2] = {0, 0};
        size_fn(code, &context, size);
        if (legend_fn(code, &context, 0, 0) <= 0) {
            state.SkipWithError("no legend drawn");
        }
    }
    viewer.Export<lithonote::exports::SetCurrentData>()(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(RoadGet)->Arg(kBigRows / 10)->Arg(kBigRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadDepthTexts)->Arg(kBigRows / 10)->Arg(kBigRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadBuild)->Arg(kBigRows / 10)->Arg(kBigRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadLegend)->Arg(kBigSymbols / 10)->Arg(kBigSymbols)->Unit(benchmark::kMillisecond);

using lithonote::bench::RatioReporter;

// The most each reader holds while it reads one real file from disk, the file's bytes included,
// per byte of the file: over all files together, and the worst file.
void PrintRealMemory() {
    const RealFiles& real = Real();
    if (real.files.empty()) {
        return;
    }
    struct Sum {
        std::int64_t peak = 0;
        double worst = 0;
    };
    Sum ours;
    Sum pugixml;
    auto add = [](Sum& sum, const HeapUse& use, std::size_t bytes) {
        sum.peak += use.peak;
        sum.worst = std::max(sum.worst, static_cast<double>(use.peak) / static_cast<double>(bytes));
    };
    for (const RealFile& file : real.files) {
        add(ours, MeasureHeap([&] {
                TDwXmlDocument document;
                lithonote::ReadXmlFile(file.path, document, 0);
            }),
            file.bytes.size());
        add(pugixml, MeasureHeap([&] {
                pugi::xml_document document;
                document.load_file(file.path.c_str(), pugi::parse_default, pugi::encoding_utf8);
            }),
            file.bytes.size());
    }
    const auto total = static_cast<double>(real.bytes);
    std::printf("\n%zu real files, %zu bytes, from %s\n", real.files.size(), real.bytes,
                real_folder.c_str());
    std::printf(
        "real files: peak heap per file byte: ours = %.2f (worst file %.2f), pugixml = "
        "%.2f (worst file %.2f)   goal: ours <= 3.00 %s\n",
        static_cast<double>(ours.peak) / total, ours.worst,
        static_cast<double>(pugixml.peak) / total, pugixml.worst,
        static_cast<double>(ours.peak) / total <= 3.0 ? "met" : "NOT MET");
}

void PrintMemory() {
    const Sample& sample = Document();
    const auto file = static_cast<double>(sample.utf16.size());
    const auto text = static_cast<double>(sample.text.size() * sizeof(char16_t));
    TDwXmlDocument ours;
    std::string stream = sample.utf16;
    const HeapUse our_use = MeasureHeap([&] { lithonote::ParseXmlStream(stream, ours, 0); });
    pugi::xml_document pugixml;
    const HeapUse pugixml_use = MeasureHeap([&] {
        pugixml.load_buffer(sample.utf16.data(), sample.utf16.size(), pugi::parse_default,
                            pugi::encoding_auto);
    });
    ExpatNode expat;
    const HeapUse expat_use = MeasureHeap([&] { ExpatRead(sample.utf16, expat); });
    std::printf(
        "\nheap of the read, per byte of the %.0f-byte file (the stream itself not "
        "counted)\n",
        file);
    std::printf("%-10s %8s %8s\n", "", "tree", "peak");
    for (const auto& [name, use] :
         {std::pair{"ours", our_use}, {"pugixml", pugixml_use}, {"expat", expat_use}}) {
        std::printf("%-10s %8.2f %8.2f\n", name, static_cast<double>(use.tree) / file,
                    static_cast<double>(use.peak) / file);
    }
    std::printf("our tree per byte of its UTF-16 text: %.3f (goal: at most 3)\n",
                static_cast<double>(our_use.tree) / text);
    PrintRealMemory();
}

void WriteBigBoring(const char* file) {
    const auto document = Boring(kBigRows, 20);
    lithonote::WriteXmlFile(file, *document, true);
    std::printf("%s: %jd rows\n", file, static_cast<std::intmax_t>(kBigRows));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--real=")) {
            real_folder = argv[i] + 7;
        }
        if (argument.starts_with("--boring=")) {
            WriteBigBoring(argv[i] + 9);
            return 0;
        }
        if (argument.starts_with("--one-round=")) {
            const std::string_view which = argument.substr(12);
            auto read = which == "read"      ? OursReadFile
                        : which == "parse"   ? OursParseFile
                        : which == "pugixml" ? PugixmlReadFile
                                             : nullptr;
            for (const RealSide& side : kRealSides) {
                read = which == side.name ? side.read : read;
            }
            if (read == nullptr || Real().files.empty()) {
                std::fprintf(stderr,
                             "--one-round= takes read, parse, pugixml or a real files' benchmark "
                             "(RealBareNodes, ...), and real files\n");
                return 2;  // the files are loaded by the check, before the round
            }
            // A round first, uncounted: the timed rounds find what a process keeps between
            // reads (the vocabulary of names) filled.
            for (const RealFile& file : Real().files) {
                read(file);
            }
            return RealRound(read) ? 0 : 1;
        }
    }
    // The heap keeps what is freed, for every library alike: otherwise the C library's moving
    // thresholds hand memory back to the system and take it again, and who pays for the page
    // faults depends on the order the benchmarks run in.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    pugi::set_memory_management_functions(CountedAlloc, CountedFree);
    std::printf("document: %zu bytes UTF-16LE, %zu bytes Shift_JIS, %zu rows\n",
                Document().utf16.size(), Document().shift_jis.size(), kRows);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The seconds of the benchmarks named, joined by "+"; 0 when one of them did not run.
    auto seconds = [&](std::string_view names) {
        double sum = 0;
        for (const std::string& name : SidesOf(names)) {
            const auto found = reporter.seconds.find(name);
            if (found == reporter.seconds.end()) {
                return 0.0;
            }
            sum += found->second;
        }
        return sum;
    };
    // One line per comparison, "real files: full read / pugixml = 0.93", for scripts to read.
    struct Goal {
        const char* files;
        const char* what;
        const char* ours;
        const char* theirs;
        double at_most;  // 0: no goal
    };
    const Goal goals[] = {
        {"real files", "full read / pugixml", "RealOursRead", "RealPugixml", 1.0},
        {"real files", "parse of the decoded text / pugixml", "RealOursParseDecodedText",
         "RealPugixml", 0.8},
        {"real files", "decoding / iconv", "RealOursDecode", "RealIconvDecode", 0},
        {"real files", "bare nodes made and released / pugixml", "RealBareNodes", "RealPugixml", 0},
        {"real files", "tags' bounds indexed alone / pugixml", "RealTagBounds", "RealPugixml", 0},
        {"real files", "bare nodes and tags' bounds together / pugixml",
         "RealBareNodes+RealTagBounds", "RealPugixml", 0},
        {"synthetic", "full read / pugixml", "OursRead", "Pugixml", 1.0},
        {"synthetic", "full read / expat", "OursRead", "Expat", 0.5},
        {"synthetic", "full read / libxml2", "OursRead", "Libxml2", 0},
        {"synthetic", "parse of the decoded text / pugixml", "OursParseDecodedText", "Pugixml",
         0.8},
        {"synthetic", "parse of the decoded text / expat", "OursParseDecodedText", "Expat", 0},
        {"synthetic", "Shift_JIS decoding / iconv", "OursShiftJisDecode", "IconvShiftJisDecode",
         0.8},
        {"synthetic", "write / pugixml save", "OursWrite", "PugixmlSave", 1.0},
    };
    std::printf("\nour processor time as a ratio to theirs (below 1: we are faster");
    if (!paired_seconds.empty()) {
        std::printf("; real files: the median over %zu rounds taken in turn",
                    paired_seconds.begin()->second.size());
    }
    std::printf(")\n");
    for (const Goal& goal : goals) {
        double ratio = PairedRatio(goal.ours, goal.theirs);
        if (ratio <= 0) {
            const double ours = seconds(goal.ours);
            const double theirs = seconds(goal.theirs);
            if (ours <= 0 || theirs <= 0) {
                continue;
            }
            ratio = ours / theirs;
        }
        std::printf("%s: %s = %.2f", goal.files, goal.what, ratio);
        if (goal.at_most > 0) {
            std::printf("   goal <= %.2f %s", goal.at_most,
                        ratio <= goal.at_most ? "met" : "NOT MET");
        }
        std::printf("\n");
    }
    std::printf("\ntime per item at the large size over the small (1: linear)\n");
    for (const auto& [road, small, large] : {std::tuple{"RoadGet", kBigRows / 10, kBigRows},
                                             {"RoadDepthTexts", kBigRows / 10, kBigRows},
                                             {"RoadBuild", kBigRows / 10, kBigRows},
                                             {"RoadLegend", kBigSymbols / 10, kBigSymbols}}) {
        const double a = seconds(std::string(road) + "/" + std::to_string(small));
        const double b = seconds(std::string(road) + "/" + std::to_string(large));
        if (a > 0 && b > 0) {
            std::printf("%-16s %7jd -> %7jd items: %5.2f\n", road,
                        static_cast<std::intmax_t>(small), static_cast<std::intmax_t>(large),
                        (b / static_cast<double>(large)) / (a / static_cast<double>(small)));
        }
    }
    PrintMemory();
    benchmark::Shutdown();
    return 0;
}
