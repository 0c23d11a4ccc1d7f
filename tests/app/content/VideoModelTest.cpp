/*
 * Feeds VideoModel parsed JSON and checks its three texts: missing members and a value that is not
 * an object give empty strings, while other scalars are turned into text.
 */
#include <gtest/gtest.h>

#include "content/VideoModel.h"

namespace {

TEST(VideoModelTest, Init_ByElement_ReadsItsThreeTexts) {
    // The number 42 becomes "42" and false becomes "false", not an empty string, so code testing
    // for a missing thumbnail cannot rely on emptiness alone.
    const struct {
        const char* json;
        const char* aparat;
        const char* video;
        const char* thumbnail;
    } cases[] = {
        {R"({"type":"video","aparat_url":"https://aparat.example/v/9","video_url":"https://cdn.example/tea.mp4",
             "thumbnail":"https://cdn.example/tea.jpg"})",
         "https://aparat.example/v/9", "https://cdn.example/tea.mp4", "https://cdn.example/tea.jpg"},
        {R"({"type":"video"})", "", "", ""},
        {R"({"video_url":42,"thumbnail":false})", "", "42", "false"},
        {"[]", "", "", ""},
    };
    for (const auto& c : cases) {
        const app::VideoModel video(kit::JSON::parse(c.json));
        EXPECT_EQ(video.aparat_url, c.aparat) << c.json;
        EXPECT_EQ(video.video_url, c.video) << c.json;
        EXPECT_EQ(video.thumbnail, c.thumbnail) << c.json;
    }
}

}  // namespace
