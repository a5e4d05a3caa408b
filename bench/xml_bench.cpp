// Reads and writes a judgement table of more than 10 MB (UTF-16 little-endian, Japanese text)
// with our XML library, parses the same bytes with pugixml, expat and libxml2 into their trees,
// and decodes its Shift_JIS form against iconv alone. Prints our times as ratios at the end.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <iconv.h>
#include <libxml/parser.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/text_encoding.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace {

// The character `offset` places after `first`, for varied symbols.
std::u16string Letter(char16_t first, std::size_t offset) {
    return std::u16string(1, static_cast<char16_t>(first + offset));
}

using lithonote::TDwXmlDocument;
using lithonote::TDwXmlNode;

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
    for (auto _ : state) {
        std::string stream = sample.utf16;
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

void OursWrite(benchmark::State& state) {
    const Sample& sample = Document();
    TDwXmlDocument document;
    lithonote::Parse(document, sample.text, 1);
    const auto file = std::filesystem::temp_directory_path() / "lithonote_bench.lnjudge";
    for (auto _ : state) {
        lithonote::WriteXmlFile(file, document, true);
    }
    std::filesystem::remove(file);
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

// expat has no tree of its own: a plain one is built in its callbacks.
struct ExpatNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<ExpatNode>> children;
    ExpatNode* parent = nullptr;
};

void Expat(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        ExpatNode root;
        ExpatNode* current = &root;
        XML_Parser parser = XML_ParserCreate(nullptr);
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
        if (XML_Parse(parser, sample.utf16.data(), static_cast<int>(sample.utf16.size()), 1) ==
            XML_STATUS_ERROR) {
            state.SkipWithError(XML_ErrorString(XML_GetErrorCode(parser)));
        }
        XML_ParserFree(parser);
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

void OursShiftJisDecode(benchmark::State& state) {
    const Sample& sample = Document();
    for (auto _ : state) {
        std::string stream = sample.shift_jis;
        std::vector<std::u16string> lines;
        std::int32_t encoding = lithonote::kEncodingShiftJis;
        lithonote::LoadXmlText(stream, lines, encoding);
        benchmark::DoNotOptimize(lines.size());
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
BENCHMARK(Expat)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(OursShiftJisDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvShiftJisDecode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("document: %zu bytes UTF-16LE, %zu bytes Shift_JIS, %zu rows\n",
                Document().utf16.size(), Document().shift_jis.size(), kRows);
    lithonote::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs) {
        const auto a = reporter.seconds.find(ours);
        const auto b = reporter.seconds.find(theirs);
        if (a != reporter.seconds.end() && b != reporter.seconds.end()) {
            std::printf("%-22s / %-20s = %.2f\n", ours, theirs, a->second / b->second);
        }
    };
    std::printf("\nour time as a ratio to theirs (below 1: we are faster)\n");
    for (const char* theirs : {"Pugixml", "Expat", "Libxml2"}) {
        ratio("OursRead", theirs);
    }
    for (const char* theirs : {"Pugixml", "Expat", "Libxml2"}) {
        ratio("OursParseDecodedText", theirs);
    }
    ratio("OursShiftJisDecode", "IconvShiftJisDecode");
    benchmark::Shutdown();
    return 0;
}
