// A string element's kept text (gauge_model/printed_text.h): kept only while the buffer still
// holds every byte of it, whatever its length.
#include "gauge_model/printed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Buffers of fewer than 8 bytes, of exactly 8 (a text and its zero in one word at most), and of
// more: each length that fits is kept and compared.
class PrintedTextInRoom : public ::testing::TestWithParam<size_t> {};

TEST_P(PrintedTextInRoom, AnyChangedByteOfTheTextOrItsEndIsSeen) {
    const size_t kBuffer = GetParam();
    for (size_t length = 0; length < PrintedText::kRoom && length < kBuffer; ++length) {
        SCOPED_TRACE(length);
        char buffer[16];
        std::memset(buffer, 'x', kBuffer);
        const std::string text(length, '7');
        std::memcpy(buffer, text.c_str(), length + 1);
        PrintedText last{};
        keep_printed(last, buffer, kBuffer, 123.0);
        ASSERT_TRUE(last.kept);
        EXPECT_TRUE(still_printed(last, buffer, kBuffer, 123.0));
        EXPECT_FALSE(still_printed(last, buffer, kBuffer, 124.0)) << "printed from another number";
        for (size_t at = 0; at <= length; ++at) {
            SCOPED_TRACE(at);
            const char was = buffer[at];
            buffer[at] = '8';
            EXPECT_FALSE(still_printed(last, buffer, kBuffer, 123.0));
            buffer[at] = was;
        }
        // Past the text's zero the buffer is not the text's.
        if (length + 1 < kBuffer) {
            buffer[length + 1] = '9';
            EXPECT_TRUE(still_printed(last, buffer, kBuffer, 123.0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buffers, PrintedTextInRoom, ::testing::Values(5, 8, 16));

}  // namespace
