// A string element's text, printed again only when what it shows has changed. Formatting a
// number costs far more than the rest of a string callback, and most frames change no text; a
// text is kept while the numbers it was printed from are the same to the bit (so that 0 and -0,
// which print differently, are told apart) and the element's buffer still holds it (the host
// may hand the element a fresh buffer at any install).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct PrintedText {
    static constexpr size_t kRoom = 16;  // longer texts are printed every time
    bool kept;
    uint8_t length;  // of text, without its terminating zero
    uint64_t from[2];
    char text[kRoom];
    // A kept text of at most 8 bytes with its zero, in a buffer of 8 bytes or more: the buffer's
    // first 8 bytes as they were, and which of them are the text's (0 for any other text).
    uint64_t head;
    uint64_t head_mask;
};

// The first 8 bytes of a buffer of at least 8, as one word.
inline uint64_t first_word(const char* buffer) {
    uint64_t word;
    std::memcpy(&word, buffer, sizeof word);
    return word;
}

// Whether the first `n` bytes of two texts are the same, for a word-sized Word with
// sizeof(Word) <= n <= 2 * sizeof(Word): its first and its last word.
template <typename Word>
bool same_bytes(const char* a, const char* b, size_t n) {
    Word a_first, b_first, a_last, b_last;
    std::memcpy(&a_first, a, sizeof(Word));
    std::memcpy(&b_first, b, sizeof(Word));
    std::memcpy(&a_last, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b_last, b + n - sizeof(Word), sizeof(Word));
    return ((a_first ^ b_first) | (a_last ^ b_last)) == 0;
}

// Whether the element's buffer of `room` bytes still holds the text printed from `a` and `b`.
inline bool still_printed(const PrintedText& last, const char* buffer, size_t room, double a,
                          double b = 0) {
    if (last.from[0] != std::bit_cast<uint64_t>(a) || last.from[1] != std::bit_cast<uint64_t>(b)) {
        return false;
    }
    // Most texts are a few characters: one word of the buffer holds all of them and their zero.
    if (last.head_mask != 0 && room >= sizeof(uint64_t)) [[likely]] {
        return (first_word(buffer) & last.head_mask) == last.head;
    }
    if (!last.kept || static_cast<size_t>(last.length) >= room) return false;
    // Both hold at least length + 1 bytes: the kept text with its zero, and the buffer. The
    // texts are a few characters, fewer than a call to memcmp costs: they are compared as two
    // words that cover them between them, overlapping where the text is shorter than both.
    const size_t n = static_cast<size_t>(last.length) + 1;
    if (n >= 8) return same_bytes<uint64_t>(last.text, buffer, n);
    if (n >= 4) return same_bytes<uint32_t>(last.text, buffer, n);
    if (n >= 2) return same_bytes<uint16_t>(last.text, buffer, n);
    return last.text[0] == buffer[0];
}

// Keeps what the buffer holds now, as printed from `a` and `b`.
inline void keep_printed(PrintedText& last, const char* buffer, size_t room, double a,
                         double b = 0) {
    const size_t length = strnlen(buffer, room);
    last.kept = length < room && length < PrintedText::kRoom;
    last.head_mask = 0;
    if (!last.kept) return;
    last.length = static_cast<uint8_t>(length);
    last.from[0] = std::bit_cast<uint64_t>(a);
    last.from[1] = std::bit_cast<uint64_t>(b);
    std::memcpy(last.text, buffer, length + 1);
    if (length + 1 <= sizeof(uint64_t) && room >= sizeof(uint64_t)) {
        last.head_mask = ~uint64_t{0} >> (8 * (sizeof(uint64_t) - (length + 1)));
        last.head = first_word(buffer) & last.head_mask;
    }
}
