/*
 * Checks how reviews are parsed into a tree and how that tree is flattened into a list for display
 * in order. Parsing gives each record a list of replies, even an empty one, and flattening walks
 * that tree depth first. Flattening sets the level itself, and takes the replies off top entries
 * while deeper entries keep theirs. Replies below level two are not listed and are reached through
 * their parent.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/CommentsModel.h"

namespace app {
namespace {

using testing::parsed;

class CommentsModelTest : public testing::ModelTest {};

TEST_F(CommentsModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(CommentsModel::parse(value).has_value()) << value.compact();
    }
}

// The input sets traps: level 5 is ignored and becomes 0, the numeric parent 0 becomes the text
// "0", and a "child" that is no list becomes an empty list rather than an absent one.
TEST_F(CommentsModelTest, Init_Review_ReadsFieldsAndAlwaysHasChild) {
    const CommentsModel review(parsed(R"({"id": 12, "created_at": "2023-01-01", "rating": "4",
        "reviewer_name": "مریم", "reviewer_email": "m@example.com", "verified": true,
        "review": "%D8%AE%D9%88%D8%A8", "review_parent": 0, "level": 5, "child": "none"})"));
    EXPECT_EQ(review.id, 12);
    EXPECT_EQ(review.rating, "4");
    EXPECT_EQ(review.reviewer_name, "مریم");
    EXPECT_EQ(review.reviewer_email, "m@example.com");
    EXPECT_TRUE(review.verified);
    EXPECT_EQ(review.review, "%D8%AE%D9%88%D8%A8");  // not decoded
    EXPECT_EQ(review.review_parent, "0");
    EXPECT_EQ(review.level, 0);
    ASSERT_TRUE(review.child.has_value());
    EXPECT_TRUE(review.child->empty());
}

// The part of a flattened entry that the cases compare. The defaulted equality lets whole lists be
// checked at once, order included.
struct Row {
    std::int64_t id;
    std::int64_t level;
    bool hasChild;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.id << ", " << row.level << ", " << row.hasChild << "}";
}

struct FlattenCase {
    const char* name;
    const char* tree;
    std::vector<Row> rows;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const FlattenCase& c, std::ostream* out) {
    *out << c.name;
}

class CommentsFlattenTest : public testing::ModelCaseTest<FlattenCase> {};

TEST_P(CommentsFlattenTest, Flatten_Tree_ListsDepthFirstDownToLevelTwo) {
    // Parsing may give no value, and this turns that into an empty tree so that flattening still
    // runs.
    const auto tree = CommentsModel::parse(parsed(GetParam().tree)).value_or(std::vector<CommentsModel>());
    std::vector<Row> rows;
    for (const auto& entry : CommentsModel::flatten(tree))
        rows.push_back({entry.id, entry.level, entry.child.has_value()});
    EXPECT_EQ(rows, GetParam().rows);
}

// In the deepest case entry 1 is at level 0, 2 and 6 at level 1, 3 and 5 at level 2. Entry 4 would
// be level 3, so it gets no row. The order 1, 2, 3, 5, 6 shows that a reply's own replies come
// before its next sibling.
INSTANTIATE_TEST_SUITE_P(
    Trees, CommentsFlattenTest,
    ::testing::Values(
        FlattenCase{"empty", "[]", {}}, FlattenCase{"single", R"([{"id": 1}])", {{1, 0, false}}},
        FlattenCase{
            "two_reviews_two_replies",
            R"([{"id": 1, "child": [{"id": 11}, {"id": 12}]}, {"id": 2, "child": [{"id": 21}, {"id": 22}]}])",
            {{1, 0, false}, {11, 1, true}, {12, 1, true}, {2, 0, false}, {21, 1, true}, {22, 1, true}}},
        FlattenCase{"deeper_replies_stay_inside",
                    R"([{"id": 1, "child": [{"id": 2, "child": [{"id": 3, "child": [{"id": 4}]}, {"id": 5}]},
                        {"id": 6}]}])",
                    {{1, 0, false}, {2, 1, true}, {3, 2, true}, {5, 2, true}, {6, 1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The third row is entry 3, whose list still holds entry 4, so nothing is lost by the level limit.
TEST_F(CommentsModelTest, Flatten_LevelTwoEntry_KeepsItsOwnRepliesUnlisted) {
    const auto tree = CommentsModel::parse(
        parsed(R"([{"id": 1, "child": [{"id": 2, "child": [{"id": 3, "child": [{"id": 4}]}]}]}])"));
    const auto flat = CommentsModel::flatten(tree.value());
    ASSERT_EQ(flat.size(), 3u);
    ASSERT_TRUE(flat[2].child.has_value());
    ASSERT_EQ(flat[2].child->size(), 1u);
    EXPECT_EQ(flat[2].child->at(0).id, 4);
}

// Records made in code can lack a reply list, which parsed ones do not. Entry 7 has none and
// simply adds no rows, and its given level 3 is replaced by 0. Reply 9 follows its parent and gets
// level 1 in place of 0.
TEST_F(CommentsModelTest, Flatten_RecordsMadeInCode_IgnoreGivenLevelsAndAbsentChild) {
    CommentsModel alone;
    alone.id = 7;
    alone.level = 3;
    CommentsModel parent;
    parent.id = 8;
    CommentsModel reply;
    reply.id = 9;
    reply.level = 0;
    parent.child = std::vector<CommentsModel>{reply};
    const std::vector<CommentsModel> input = {alone, parent};
    const auto flat = CommentsModel::flatten(input);
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0].id, 7);
    EXPECT_EQ(flat[0].level, 0);
    EXPECT_EQ(flat[2].id, 9);
    EXPECT_EQ(flat[2].level, 1);
    // The argument is left as it was.
    EXPECT_EQ(input[0].level, 3);
    // Top entries lose their replies only in the returned copies; the caller's tree stays whole
    // and can be flattened again.
    EXPECT_TRUE(input[1].child.has_value());
}

}  // namespace
}  // namespace app
