// Interning for one parse: its names and attribute texts by the pieces of text they were made
// from, so that one the document repeats is decoded and stored once and shared by its nodes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/xml/short_bytes.h"
#include "util/xml/xml_string.h"

namespace lithonote::xml_detail {

template <typename Char>
class PieceStrings {
  public:
    // The pieces come from the text at `text`, which outlives the table; with null the text
    // moves, and a piece is compared with the characters made of it instead.
    explicit PieceStrings(const Char* text) : text_(text), full_eighths_(text != nullptr ? 4 : 7) {}

    // The characters of the piece, whose Hash is `hash`: those made before for the same
    // units, or `make(piece)`; null for a piece the table does not share (empty, long, or past
    // the table's size).
    template <typename Make>
    const char16_t* Get(std::basic_string_view<Char> piece, std::uint32_t hash, Make&& make) {
        if (piece.empty() || piece.size() > kMaxShared ||
            (text_ != nullptr && static_cast<std::size_t>(piece.data() - text_) > kMaxOffset)) {
            return nullptr;
        }
        if (used_ * 8 >= slots_.size() * full_eighths_) {
            if (slots_.size() >= kMaxSlots) {
                return nullptr;  // a document of many distinct texts: no sharing past here
            }
            Grow();
        }
        const std::size_t mask = slots_.size() - 1;
        const auto check = static_cast<std::uint16_t>(hash >> 16);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.units == nullptr) {
                const char16_t* units = make(piece);
                slot = {text_ != nullptr ? static_cast<std::uint32_t>(piece.data() - text_) : hash,
                        static_cast<std::uint16_t>(piece.size()), check, units};
                ++used_;
                return units;
            }
            if (slot.check == check && slot.size == piece.size() && Same(slot, piece)) {
                return slot.units;
            }
        }
    }

    // Of the piece's bytes, a word at a time.
    static std::uint32_t Hash(std::basic_string_view<Char> piece) {
        const std::size_t n = piece.size() * sizeof(Char);
        std::uint64_t hash = n * 0x9E3779B97F4A7C15ull;
        Words(Bytes(piece.data()), n,
              [&hash](std::uint64_t word) { hash = (hash ^ word) * 0xFF51AFD7ED558CCDull; });
        // The well-mixed high half.
        return static_cast<std::uint32_t>(hash >> 32);
    }

  private:
    // 16 bytes: where the piece is in the text (or, when the text moves, its hash), its size,
    // some of its hash, and its characters.
    struct Slot {
        std::uint32_t key_at = 0;
        std::uint16_t size = 0;
        std::uint16_t check = 0;
        const char16_t* units = nullptr;
    };
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 14;
    // Longer pieces are seldom repeated; their size fits the slot.
    static constexpr std::size_t kMaxShared = 1024;
    static constexpr std::size_t kMaxOffset = 0xFFFFFFFF;

    // Whether the slot holds the piece: the same bytes in the text, or characters whose UTF-8
    // is the piece's bytes (a name with a line end other than CR LF is made again; that is all).
    bool Same(const Slot& slot, std::basic_string_view<Char> piece) const {
        if (text_ != nullptr) {
            return SameBytes(text_ + slot.key_at, piece.data(), piece.size() * sizeof(Char));
        }
        const StringHead head = HeadOf(slot.units);
        if constexpr (sizeof(Char) == 2) {
            return head.length == piece.size() &&
                   SameBytes(slot.units, piece.data(), piece.size() * 2);
        } else {
            return SameAsUtf8(slot.units, head.length, piece);
        }
    }

    static bool SameAsUtf8(const char16_t* units, std::size_t count,
                           std::basic_string_view<Char> bytes) {
        const Char* at = bytes.data();
        const Char* const end = at + bytes.size();
        const auto byte = [](char32_t bits) { return static_cast<Char>(bits); };
        for (std::size_t i = 0; i < count; ++i) {
            char32_t c = units[i];
            const auto left = end - at;
            if (c < 0x80) {
                if (left < 1 || at[0] != byte(c)) {
                    return false;
                }
                at += 1;
            } else if (c < 0x800) {
                if (left < 2 || at[0] != byte(0xC0 | (c >> 6)) ||
                    at[1] != byte(0x80 | (c & 0x3F))) {
                    return false;
                }
                at += 2;
            } else if (c < 0xD800 || c >= 0xDC00 || i + 1 == count) {
                if (left < 3 || at[0] != byte(0xE0 | (c >> 12)) ||
                    at[1] != byte(0x80 | ((c >> 6) & 0x3F)) || at[2] != byte(0x80 | (c & 0x3F))) {
                    return false;
                }
                at += 3;
            } else {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
                if (left < 4 || at[0] != byte(0xF0 | (c >> 18)) ||
                    at[1] != byte(0x80 | ((c >> 12) & 0x3F)) ||
                    at[2] != byte(0x80 | ((c >> 6) & 0x3F)) || at[3] != byte(0x80 | (c & 0x3F))) {
                    return false;
                }
                at += 4;
            }
        }
        return at == end;
    }

    static const unsigned char* Bytes(const Char* data) {
        return reinterpret_cast<const unsigned char*>(data);
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.units == nullptr) {
                continue;
            }
            const std::uint32_t hash =
                text_ != nullptr ? Hash({text_ + slot.key_at, slot.size}) : slot.key_at;
            std::size_t at = hash & mask;
            while (slots_[at].units != nullptr) {
                at = (at + 1) & mask;
            }
            slots_[at] = slot;
        }
    }

    const Char* text_;
    // How full the slots may get: half for a whole text, where a name not yet made is looked
    // for in few probes; a read of a file in pieces holds as little as it can beside the tree,
    // and pays for it with more probes.
    std::size_t full_eighths_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace lithonote::xml_detail
