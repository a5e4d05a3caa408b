// The patterns a log fills its soil column with, and which one a layer gets: from the layer's
// rock and soil codes, after the code table of the exchange format (the 9-digit codes of 3.00
// and 4.00, the 5-digit ones of 2.10), or from its name where the codes are missing, say
// "other" or name only a broad class.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace lithonote::host {

// One pattern a kind of ground, in the order the legend lists them: soils and deposits first,
// then rocks. A member no hatch draws or no caption names does not build: every switch over it
// names each member.
enum class LogPattern {
    Gravel,        // 礫・礫質土
    Sand,          // 砂・砂質土
    Silt,          // シルト
    Clay,          // 粘土・粘性土
    Organic,       // 有機質土, peat
    VolcanicAsh,   // 火山灰質土: loam, volcanic ash, pumice
    Fill,          // 盛土・埋土, waste
    Topsoil,       // 表土
    Talus,         // 崖錐・崩積土, debris and mud flows
    Deposit,       // an unconsolidated deposit that says nothing of its soil
    Conglomerate,  // 礫岩, breccia
    Sandstone,     // 砂岩
    Mudstone,      // 泥岩・頁岩, siltstone, slate
    Limestone,     // 石灰岩・大理石
    Chert,         // チャート
    Pyroclastic,   // 火砕岩: tuff, tuff breccia
    Volcanic,      // 火山岩: andesite, basalt, rhyolite
    Plutonic,      // 深成岩: granite, diorite, gabbro, porphyries
    Metamorphic,   // 変成岩: schist, gneiss, hornfels
    OtherRock,     // a rock whose kind the file does not say
    Other,         // anything else: concrete, unknown
};

inline constexpr std::size_t kLogPatternCount = static_cast<std::size_t>(LogPattern::Other) + 1;

// Whether the pattern stands for a rock (consolidated), not a soil or a deposit.
bool IsRockPattern(LogPattern pattern);

// The codes a layer carries: the 9-digit lithofacies (岩相) and rock (岩石) codes of 3.00 and
// 4.00, their metamorphic pair, or the 5-digit classification code of 2.10 as the rock code.
struct LayerCodes {
    std::u16string_view facies;
    std::u16string_view rock;
    std::u16string_view metamorphic_facies{};
    std::u16string_view metamorphic_rock{};
};

// The pattern of a layer from its codes, or from its name where they do not say.
LogPattern LogPatternOf(const LayerCodes& codes, std::u16string_view name);

// The pattern a layer's name alone says ("砂混じりシルト" a silt, "風化花崗岩" a plutonic rock,
// "崖錐堆積物(礫混じり土)" gravel).
LogPattern LogPatternOfName(std::u16string_view name);

// Caption of a pattern in the soil legend.
std::u16string LogPatternCaption(LogPattern pattern);

}  // namespace lithonote::host
