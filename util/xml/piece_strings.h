// The strings of one parse by the pieces of text they were made from, so that a name or an
// attribute text that the document repeats is decoded and stored once and shared by its nodes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/xml_string.h"

namespace lithonote::xml_detail {

template <typename Char>
class PieceStrings {
  public:
    // The pieces come from the text at `text`, which outlives the table; with null the table
    // keeps a copy of each piece it holds.
    explicit PieceStrings(const Char* text) : text_(text), full_eighths_(text != nullptr ? 6 : 7) {}

    // The string of the piece: the one made before for the same units, or `make(piece)`.
    template <typename Make>
    TDwXmlString Get(std::basic_string_view<Char> piece, Make&& make) {
        if (piece.empty()) {
            return {};
        }
        if (piece.size() > kMaxShared ||
            (text_ != nullptr && static_cast<std::size_t>(piece.data() - text_) > kMaxOffset)) {
            return make(piece);
        }
        const std::uint32_t hash = Hash(piece);
        if (used_ * 8 >= slots_.size() * full_eighths_) {
            if (slots_.size() >= kMaxSlots) {
                return make(piece);  // a document of many distinct texts: no sharing past here
            }
            Grow();
        }
        const std::size_t mask = slots_.size() - 1;
        const auto check = static_cast<std::uint16_t>(hash >> 16);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.string.empty()) {
                slot = {Keep(piece), static_cast<std::uint16_t>(piece.size()), check, make(piece)};
                ++used_;
                return slot.string;
            }
            if (slot.check == check && slot.size == piece.size() &&
                SameBytes(Key(slot), piece.data(), piece.size() * sizeof(Char))) {
                return slot.string;
            }
        }
    }

  private:
    // 16 bytes: where the piece is, its size, some of its hash, and its string (never empty).
    struct Slot {
        std::uint32_t key_at = 0;
        std::uint16_t size = 0;
        std::uint16_t check = 0;
        TDwXmlString string;
    };
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 14;
    // Longer pieces are seldom repeated; their size fits the slot.
    static constexpr std::size_t kMaxShared = 1024;
    static constexpr std::size_t kMaxOffset = 0xFFFFFFFF;

    // Where the piece is kept: its place in the text, or in the table's copies.
    std::uint32_t Keep(std::basic_string_view<Char> piece) {
        if (text_ != nullptr) {
            return static_cast<std::uint32_t>(piece.data() - text_);
        }
        const std::size_t at = copies_.size();
        if (copies_.capacity() - at < piece.size()) {
            // By a quarter, not twice: the copies are all a read holds of the names beside them.
            copies_.reserve(at + std::max(piece.size(), at / 4 + 64));
        }
        copies_.append(piece);
        return static_cast<std::uint32_t>(at);
    }
    const Char* Key(const Slot& slot) const {
        return (text_ != nullptr ? text_ : copies_.data()) + slot.key_at;
    }

    static std::uint64_t Load8(const unsigned char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        return word;
    }
    static std::uint64_t Load4(const unsigned char* at) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        return word;
    }
    // The bytes of a piece as one or two words: the first and last eight (or four) overlap in a
    // short piece, so that no read goes past it and every byte counts.
    template <typename Step>
    static void Words(const unsigned char* bytes, std::size_t n, Step&& step) {
        if (n >= 8) {
            std::size_t i = 0;
            for (; i + 8 < n; i += 8) {
                step(Load8(bytes + i));
            }
            step(Load8(bytes + n - 8));
        } else if (n >= 4) {
            step(Load4(bytes) | Load4(bytes + n - 4) << 32);
        } else {
            step(std::uint64_t{bytes[0]} | std::uint64_t{bytes[n / 2]} << 8 |
                 std::uint64_t{bytes[n - 1]} << 16);
        }
    }

    static const unsigned char* Bytes(const Char* data) {
        return reinterpret_cast<const unsigned char*>(data);
    }

    static std::uint32_t Hash(std::basic_string_view<Char> piece) {
        const std::size_t n = piece.size() * sizeof(Char);
        std::uint64_t hash = n * 0x9E3779B97F4A7C15ull;
        Words(Bytes(piece.data()), n,
              [&hash](std::uint64_t word) { hash = (hash ^ word) * 0xFF51AFD7ED558CCDull; });
        // The well-mixed high half.
        return static_cast<std::uint32_t>(hash >> 32);
    }

    // Reached only when size and hash agree, so nearly always the same piece.
    static bool SameBytes(const Char* a, const Char* b, std::size_t n) {
        return std::memcmp(a, b, n) == 0;
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.string.empty()) {
                continue;
            }
            std::size_t at = Hash({Key(slot), slot.size}) & mask;
            while (!slots_[at].string.empty()) {
                at = (at + 1) & mask;
            }
            slots_[at] = std::move(slot);
        }
    }

    const Char* text_;
    // How full the slots may get: a read of a file in pieces holds as little as it can beside
    // the tree, and pays for it with a few more probes.
    std::size_t full_eighths_;
    std::basic_string<Char> copies_;  // the pieces held, when the text moves
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace lithonote::xml_detail
