/*
 * Checks how a button element of the home layout is parsed. Absent fields become empty strings or
 * 0, and the link is percent-encoded during parsing while the other texts stay as given.
 */
#include <gtest/gtest.h>

#include "home/GridButton.h"

namespace {

TEST(GridButtonTest, InitJSON_EmptyElement_GivesEmptyFieldsAndObjects) {
    const app::GridButton button(kit::JSON::object());
    EXPECT_EQ(button.text, "");
    EXPECT_EQ(button.link_type, "");
    EXPECT_EQ(button.link, "");
    EXPECT_EQ(button.background_color, "");
    EXPECT_EQ(button.category_id, 0);
    // The nested models exist even when the element has none, so their fields can be read without
    // a null check.
    EXPECT_TRUE(button.category && button.product && button.post);
}

TEST(GridButtonTest, InitJSON_Fields_LinkEncodedOthersAsGiven) {
    const app::GridButton button(kit::JSON::parse(R"({"text":"دکمه ت","link_type":"link","link":"a b%20ت#",
        "background_color":"#fff","category_id":7,"product":{"id":3}})"));
    EXPECT_EQ(button.text, "دکمه ت");
    EXPECT_EQ(button.link_type, "link");
    // The space becomes %20, the percent sign already present becomes %25 and so turns "%20" into
    // "%2520", the Persian letter becomes its two UTF-8 bytes, and # becomes %23.
    EXPECT_EQ(button.link, "a%20b%2520%D8%AA%23");
    EXPECT_EQ(button.background_color, "#fff");
    EXPECT_EQ(button.category_id, 7);
    EXPECT_EQ(button.product->id, 3);
}

}  // namespace
