// The header block of the log from the title block (標題情報): the fields in the form's order,
// each as the form prints it; the form, the declared depth and the collar elevation.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "common/depth.h"
#include "host/log/element_lookup.h"
#include "platform/utf8.h"

namespace lithonote::host::reading {
namespace {

std::u16string Digits(std::int64_t value) {
    return platform::FromUtf8(std::to_string(value));
}

// A number kept in 10^-5 units with at least that many decimals, and no more than it has.
std::u16string DecimalText(std::int64_t scaled, int least) {
    std::u16string text = scaled < 0 ? u"-" : u"";
    const std::int64_t magnitude = std::llabs(scaled);
    text += Digits(magnitude / 100000);
    std::u16string decimals = Digits(100000 + magnitude % 100000).substr(1);
    while (decimals.size() > static_cast<std::size_t>(least) && decimals.back() == u'0') {
        decimals.pop_back();
    }
    return decimals.empty() ? text : text + u"." + decimals;
}

bool AllDigits(std::u16string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Two digits at least, as minutes and seconds are printed ("03", "12.3").
std::u16string TwoDigits(std::u16string_view number) {
    const std::size_t whole = std::min(number.find(u'.'), number.size());
    std::u16string digits(whole == 1 ? u"0" : u"");
    return digits.append(number);
}

// The texts of the title block, each element's name looked up once. A lone dash is how several
// files fill a field they have nothing for, and it is left out as a blank is.
class TitleBlock {
  public:
    TitleBlock(const TDwXmlNode* title, const BoringTitle& read) : read_(read) {
        if (title != nullptr) {
            ForEachDescendant(*title, [this](const TDwXmlNode& element) {
                elements_.emplace(element.Name.str(), &element);
                return true;
            });
        }
    }

    std::u16string Text(std::u16string_view name) const {
        const auto found = elements_.find(name);
        auto text = found == elements_.end() ? u"" : TextOf(found->second);
        return text == u"－" || text == u"-" || text == u"―" || text == u"ー" ? u"" : text;
    }
    const BoringTitle& Read() const { return read_; }

  private:
    std::map<std::u16string, const TDwXmlNode*, std::less<>> elements_;  // the first of a name
    const BoringTitle& read_;
};

using Field = std::function<std::u16string(const TitleBlock&)>;

Field Text(std::u16string_view name) {
    return [name](const TitleBlock& block) { return block.Text(name); };
}

// A name of the survey company's staff: the element's text in 2.10 and 3.00, its _氏名 in 4.00.
Field Person(std::u16string_view role) {
    return [role](const TitleBlock& block) {
        const std::u16string name = std::u16string(u"調査会社_").append(role);
        const auto text = block.Text(name);
        return text.empty() ? block.Text(name + u"_氏名") : text;
    };
}

// Metres, signed, printed to the centimetre at least ("12.35 m").
Field Metres(std::u16string_view name) {
    return [name](const TitleBlock& block) -> std::u16string {
        const auto metres = DepthOf(block.Text(name));
        return metres ? DecimalText(*metres, 2) + u" m" : u"";
    };
}

// Degrees as the form prints an angle ("90°"); nines of three digits are no angle.
Field Degrees(std::u16string_view name) {
    return [name](const TitleBlock& block) -> std::u16string {
        const auto text = block.Text(name);
        const auto value = IsNines(text, 3) ? std::nullopt : ParseDepthText(text, kDepthDigits);
        if (!value || IsUndefinedValue(*value)) {
            return u"";
        }
        return DecimalText(*value, 0) + u"°";
    };
}

// Latitude or longitude in degrees, minutes and seconds ("36°03′12.3″"); minutes and seconds
// that are not numbers are printed as the file has them.
Field Coordinate(std::u16string_view axis) {
    return [axis](const TitleBlock& block) -> std::u16string {
        const std::u16string prefix(axis);
        const auto degrees = block.Text(prefix + u"_度");
        if (degrees.find_first_not_of(u'0') == std::u16string::npos) {
            return u"";
        }
        const auto part = [](const std::u16string& number,
                             std::u16string_view mark) -> std::u16string {
            if (number.empty()) {
                return u"";
            }
            const auto whole = std::u16string_view(number).substr(0, number.find(u'.'));
            return (AllDigits(whole) ? TwoDigits(number) : number) + std::u16string(mark);
        };
        return degrees + u"°" + part(block.Text(prefix + u"_分"), u"′") +
               part(block.Text(prefix + u"_秒"), u"″");
    };
}

// The geodetic datum the coordinates are given in; 4.00 writes its codes in two digits.
std::u16string Datum(const TitleBlock& block) {
    const auto code = block.Text(u"測地系");
    const auto name = NameOfCode(code, {{u"0", u"日本測地系"},
                                        {u"00", u"日本測地系"},
                                        {u"1", u"世界測地系"},
                                        {u"01", u"世界測地系"},
                                        {u"02", u"世界測地系(JGD2011)"}});
    return name ? std::u16string(*name) : code;
}

std::u16string Company(const TitleBlock& block) {
    const auto name = block.Text(u"調査会社_名称");
    const auto phone = block.Text(u"調査会社_TEL");
    if (phone.empty()) {
        return name;
    }
    std::u16string text = name.empty() ? std::u16string(u"TEL ") : name + u" (TEL ";
    text += phone;
    return name.empty() ? text : text + u")";
}

// A machine's name and its power with its unit ("ヤンマーNFAD8 8PS").
Field Machine(std::u16string_view machine) {
    return [machine](const TitleBlock& block) {
        const std::u16string prefix(machine);
        auto name = block.Text(prefix + u"_名称");
        const auto power = block.Text(prefix + u"_能力");
        if (power.empty()) {
            return name;
        }
        return (name.empty() ? u"" : name + u" ") + power + block.Text(prefix + u"_単位");
    };
}

// The hammer's drop: the file's name, or the name its code stands for in the files that give
// both.
std::u16string Hammer(const TitleBlock& block) {
    const auto name = block.Text(u"ハンマー落下用具_名称");
    if (!name.empty()) {
        return name;
    }
    const auto code_name = NameOfCode(
        block.Text(u"ハンマー落下用具_コード"),
        {{u"1", u"自動落下"}, {u"2", u"半自動"}, {u"4", u"コーンプーリー"}, {u"9", u"その他"}});
    return std::u16string(code_name.value_or(u""));
}

// Which of the survey's borings this is: "2/11", without the zeros some files pad with.
std::u16string Sequence(const TitleBlock& block) {
    const auto plain = [](std::u16string number) {
        const std::size_t first = number.find_first_not_of(u'0');
        if (AllDigits(number)) {
            number.erase(0, std::min(first, number.size() - 1));
        }
        return number;
    };
    const auto number = plain(block.Text(u"ボーリング連番"));
    const auto count = plain(block.Text(u"ボーリング総数"));
    if (number.empty()) {
        return u"";
    }
    return count.empty() ? number : number + u"/" + count;
}

// The form's fields in its order. Where the versions name a field differently, both are here:
// a file has one of them, and its label follows the file's name for it.
std::span<const std::pair<std::u16string_view, Field>> HeaderFields() {
    static const std::pair<std::u16string_view, Field> fields[] = {
        {u"調査名", Text(u"調査名")},
        {u"事業・工事名", Text(u"事業工事名")},
        {u"発注機関", Text(u"発注機関名称")},
        {u"調査位置", Text(u"調査位置住所")},
        {u"調査期間", [](const TitleBlock& block) { return block.Read().date; }},
        {u"調査業者", Company},
        {u"主任技師", Person(u"主任技師")},
        {u"現場代理人", Person(u"現場代理人")},
        {u"コア鑑定者", Person(u"コア鑑定者")},
        {u"ボーリング責任者", Person(u"ボーリング責任者")},
        {u"ボーリング名", Text(u"ボーリング名")},
        {u"ボーリング連番", Sequence},
        {u"孔口標高", Metres(u"孔口標高")},
        {u"総掘進長", Metres(u"総掘進長")},
        {u"総削孔長", Metres(u"総削孔長")},
        {u"緯度", Coordinate(u"緯度")},
        {u"経度", Coordinate(u"経度")},
        {u"測地系", Datum},
        {u"角度", Degrees(u"掘進角度")},
        {u"角度", Degrees(u"角度")},
        {u"方向", Degrees(u"掘進方向")},
        {u"方位", Degrees(u"方位")},
        {u"地盤勾配", Degrees(u"地盤勾配")},
        {u"試錐機", Text(u"試錐機_名称")},
        {u"エンジン", Machine(u"エンジン")},
        {u"ポンプ", Machine(u"ポンプ")},
        {u"ハンマー落下用具", Hammer},
        {u"N値記録用具", Text(u"N値記録用具_名称")},
        {u"櫓種類", Text(u"櫓種類名称")},
    };
    return fields;
}

// The form from 柱状図様式: its kind is the first digit, one digit in 2.10 and 3.00, two in
// 4.00 (1, 12: soil; 2, 21: rock; 3: landslide). A landslide log draws the core columns of a
// rock log, so it takes the rock form.
LogForm FormOf(std::u16string_view code) {
    const std::size_t first = code.find_first_not_of(u'0');
    if (first == std::u16string_view::npos || !AllDigits(code)) {
        return LogForm::Soil;
    }
    return code[first] == u'2' || code[first] == u'3' ? LogForm::Rock : LogForm::Soil;
}

}  // namespace

void ReadHeader(const TDwXmlNode* title, BoringLogData& data) {
    const TitleBlock block(title, data.title);
    for (const auto& [label, field] : HeaderFields()) {
        auto value = field(block);
        if (!value.empty()) {
            data.header.push_back({std::u16string(label), std::move(value)});
        }
    }
    data.form = FormOf(block.Text(u"柱状図様式"));
    // A total length of nothing is no total length.
    for (const auto name : {u"総掘進長", u"総削孔長"}) {
        if (const auto depth = DepthOf(block.Text(name)); depth && *depth > 0) {
            data.declared_depth = depth;
            break;
        }
    }
    data.collar_elevation = DepthOf(block.Text(u"孔口標高"));
}

}  // namespace lithonote::host::reading
