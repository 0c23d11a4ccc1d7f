// The new-review form over the reviews list, against a real shop on loopback: the checks and their tints,
// the prefill, the post and its two endings, and the keyboard lift.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ReviewsStage.h"
#include "models/CustomerModel.h"
#include "product/NewCommentViewController.h"
#include "services/BannerMessenger.h"
#include "support/QueryFields.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewAnimation.h"
#include "uikit/UIVisualEffectView.h"

namespace app {
namespace {

using producttest::kPostCommentPath;
using producttest::reviewsPath;
using producttest::ReviewsStage;
using support::LoopbackShop;

// Entries that pass all three checks. Table cases swap out one of them at a time, so a tint can be
// traced to a single field. kEmail also serves as the signed-in customer's address in the prefill
// test.
constexpr const char* kName = "مریم احمدی";
constexpr const char* kEmail = "maryam.ahmadi@example.ir";
constexpr const char* kText = "پارچه‌اش خنک و نرم است.";

// The background expected on a field that failed its check; a field that passed is expected to be
// plain white.
kit::UIColor tint() {
    return UIColorExt::color(UIColorExt::my::red, "11");
}

class NewCommentViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The customer is global state that the form reads for its prefill. One left over from
        // another test would fill and lock fields, so it is wiped before each test as well as
        // after.
        forget();
        stage_.shop->route("GET", reviewsPath(101), LoopbackShop::fixture("reviews-threaded.json"));
        // Posts succeed by default. A test that needs a refusal routes the same path again before
        // it sends.
        stage_.shop->route("POST", kPostCommentPath, {.body = R"({"success":true,"message":"ok"})"});
    }
    void TearDown() override { forget(); }
    static void forget() {
        currentCustomer().email.clear();
        currentCustomer().first_name.clear();
        currentCustomer().last_name.clear();
    }

    // The list, loaded, with the form presented over it.
    std::shared_ptr<NewCommentViewController> opened() {
        // The id must agree with the reviews route in SetUp, and it is the post_id that the
        // posting test expects in the body.
        auto list = stage_.open(
            striptest::fakeProduct({.id = 101, .title = "تی‌شرت نخی طرح اسلیمی"}));
        // The list has to finish loading first. Tests count requests from the moment the form is
        // up, and a list reply still on its way would blur those counts.
        EXPECT_TRUE(stage_.until([&] { return !UIViewExt::hasActivityIndicatory(list->view()); }));
        list->AddNewComment();
        stage_.stage.settle();
        form_ = std::dynamic_pointer_cast<NewCommentViewController>(
            stage_.stage.navigation->presentedViewController());
        // A fatal ASSERT can't be used in a function that returns a value, so a failed cast is
        // recorded here and form_ is left null.
        EXPECT_TRUE(form_);
        return form_;
    }
    // Needs opened() to have set form_. The outlets are weak pointers, so each is locked at the
    // moment of use.
    void fill(const std::string& name, const std::string& email, const std::string& text) const {
        form_->txt_name.lock()->setText(name);
        form_->txt_email.lock()->setText(email);
        form_->txt_text.lock()->setText(text);
    }
    void send() const { form_->btn_add.lock()->sendActions(kit::UIControlEvents::touchUpInside); }
    // Counts since the stage was built, not since the last send. A test that posts more than once
    // takes a count first and compares against that plus one.
    std::size_t posts() const {
        std::size_t count = 0;
        for (const auto& request : stage_.shop->requests()) count += request.path == kPostCommentPath;
        return count;
    }
    // Compares against form_, so ask before form_ is reset: with nothing presented, two null
    // pointers would be equal and the answer would be true.
    bool presented() const { return stage_.stage.navigation->presentedViewController() == form_; }
    // Looks on the panel, not on the form's root view, because that is where the indicator is put
    // while a post is running.
    bool covered() const { return UIViewExt::hasActivityIndicatory(form_->vw_container.lock()); }
    static std::optional<kit::Banner> banner() { return kit::BannerMessenger::shared().current(); }

    ReviewsStage stage_;
    // A strong reference, so the fields and panel can still be read after the form is dismissed.
    // Declared after stage_, it is released before the stage is torn down.
    std::shared_ptr<NewCommentViewController> form_;
};

TEST_F(NewCommentViewControllerTest, Send_EachEntryChecked_TintsEveryFieldThatFails) {
    const struct {
        const char* name;
        const char* who;
        const char* email;
        const char* text;
        // One expected result per field, since a failure in one does not stop the others from
        // being checked. The table pins the edges: a single space fails as review text but two
        // line breaks pass, and "maryam@localhost" passes while a leading space spoils an
        // otherwise good address, which shows that the address is not trimmed before its check.
        bool nameOk, emailOk, textOk;
    } cases[] = {
        {"all pass", kName, kEmail, kText, true, true, true},
        {"spaces and tab for a name", " \t ", kEmail, kText, false, true, true},
        {"empty text", kName, kEmail, "", true, true, false},
        {"text of line breaks only", kName, kEmail, "\n\n", true, true, true},
        {"domain without a dot", kName, "maryam@localhost", kText, true, true, true},
        {"leading space in the address", kName, " maryam@example.ir", kText, true, false, true},
        {"no at sign", kName, "maryam.example.ir", kText, true, false, true},
        {"blank address", kName, "  ", kText, true, false, true},
        {"all three wrong", "", "مریم@", " ", false, false, false},
    };
    opened();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = posts();
        fill(c.who, c.email, c.text);
        const bool all = c.nameOk && c.emailOk && c.textOk;
        // Held before the send so that the reply can't come in during settle(). Otherwise the form
        // might already be closed and its indicator gone when covered() is read.
        stage_.shop->hold(kPostCommentPath);
        send();
        stage_.stage.settle();
        // White is also a check that old tints go away, because a failing case leaves the same
        // form open for the next one. The name tinted by "spaces and tab for a name" must be white
        // again in "empty text".
        EXPECT_EQ(form_->txt_name.lock()->backgroundColor(), c.nameOk ? kit::UIColor::white() : tint());
        EXPECT_EQ(form_->txt_email.lock()->backgroundColor(), c.emailOk ? kit::UIColor::white() : tint());
        EXPECT_EQ(form_->txt_text.lock()->backgroundColor(), c.textOk ? kit::UIColor::white() : tint());
        EXPECT_EQ(covered(), all);
        if (all) {
            // The request must have reached the shop before the route is released, so that this
            // case's post is counted before the next case takes its own starting count.
            EXPECT_TRUE(stage_.until([&] { return posts() == before + 1; }));
            // Started over for the next case: the reply is dropped with the form.
            stage_.shop->release(kPostCommentPath);
            EXPECT_TRUE(stage_.until([&] { return !presented(); }));
            opened();
        } else {
            EXPECT_EQ(posts(), before) << "no request";
            // Nothing was posted, but the hold is still lifted so that the next case starts from
            // an unheld route.
            stage_.shop->release(kPostCommentPath);
        }
    }
}

TEST_F(NewCommentViewControllerTest, Send_AfterFixingOneEntry_ClearsOnlyItsTint) {
    opened();
    fill("", "maryam", "");
    send();
    // Only the name is mended. The second send checks all three entries again, so the name goes
    // back to white while the address without an at sign and the empty text stay tinted.
    fill(kName, "maryam", "");
    send();
    EXPECT_EQ(form_->txt_name.lock()->backgroundColor(), kit::UIColor::white());
    EXPECT_EQ(form_->txt_email.lock()->backgroundColor(), tint());
    EXPECT_EQ(form_->txt_text.lock()->backgroundColor(), tint());
    EXPECT_EQ(posts(), 0u);
}

TEST_F(NewCommentViewControllerTest, Load_Customer_FillsAndLocksWhatItKnows) {
    const struct {
        const char* name;
        const char* email;
        const char* first;
        const char* last;
        // What the fields should hold and whether they are locked. The first name decides for the
        // name field: "مریم" without a last name gives "مریم " with the joining space kept, while
        // a last name alone leaves the field empty and editable. The address is judged separately,
        // and one made only of spaces counts as none, so it is neither shown nor locked.
        std::string nameShown;
        bool nameLocked;
        std::string emailShown;
        bool emailLocked;
    } cases[] = {
        {"signed in", kEmail, "مریم", "احمدی", "مریم احمدی", true, kEmail, true},
        {"no last name", kEmail, "مریم", "", "مریم ", true, kEmail, true},
        {"address without a name", kEmail, "", "احمدی", "", false, kEmail, true},
        {"blank address with a name", "  ", "علی", "رضایی", "علی رضایی", true, "", false},
        {"guest", "", "", "", "", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before opened(), because the form takes the customer's details as it loads.
        currentCustomer().email = c.email;
        currentCustomer().first_name = c.first;
        currentCustomer().last_name = c.last;
        opened();
        auto name = form_->txt_name.lock();
        auto email = form_->txt_email.lock();
        EXPECT_EQ(name->text(), c.nameShown);
        EXPECT_EQ(name->isEnabled(), !c.nameLocked);
        EXPECT_EQ(email->text(), c.emailShown);
        EXPECT_EQ(email->isEnabled(), !c.emailLocked);
        // The placeholders are expected in every case, including those where the field is already
        // filled and locked.
        EXPECT_EQ(name->placeholder(), std::optional<std::string>("نام و نام خانوادگی"));
        EXPECT_EQ(email->placeholder(), std::optional<std::string>("آدرس ایمیل"));
    }
}

TEST_F(NewCommentViewControllerTest, Post_TypedTexts_ArriveWholeAsTheFourFormFields) {
    opened();
    // Untrimmed, with the characters a hand-made form body would split on.
    const std::string text = "  جنس خوب & قیمت=مناسب&post_id=9 + ارسال سریع ۱۰۰٪  ";
    const std::string name = " مریم احمدی&comment_author=x ";
    fill(name, kEmail, text);
    // A rating is set although no expected field carries it. The comparison below is of the whole
    // map, so a fifth field sent for the rating would fail the test.
    form_->vw_rating.lock()->setRating(4);
    send();
    ASSERT_TRUE(stage_.until([&] { return posts() == 1; }));
    const auto request = stage_.shop->lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_NE(request.contentType.find("application/x-www-form-urlencoded"), std::string::npos);
    const std::map<std::string, std::string> expected = {{"comment_content", text},
                                                         {"post_id", "101"},
                                                         {"comment_author", name},
                                                         {"comment_author_email", kEmail}};
    EXPECT_EQ(support::queryFields(request.body), expected);
    // Looks at the raw body as well as the decoded fields. Inside an encoded value the equals sign
    // is escaped, so this text can appear only if the typed "&post_id=9" got through unescaped.
    // The real id, 101, does not start with 9 and can't match by accident.
    EXPECT_EQ(request.body.find("post_id=9"), std::string::npos) << request.body;
}

TEST_F(NewCommentViewControllerTest, Post_Accepted_ThanksClosesTheFormAndLeavesTheList) {
    opened();
    // Taken once the list has loaded, so the only request allowed on top of it is the post itself.
    const auto listRequests = stage_.shop->requestCount();
    fill(kName, kEmail, kText);
    stage_.shop->hold(kPostCommentPath);
    send();
    stage_.stage.settle();
    EXPECT_TRUE(covered()) << "the panel waits under the indicator";
    // Locked into a strong pointer so that the panel can still be examined after the form has
    // closed.
    auto panel = form_->vw_container.lock();
    stage_.shop->release(kPostCommentPath);
    ASSERT_TRUE(stage_.until([&] { return !presented(); }));
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->title, "پیام شما با موفقیت ثبت شد");
    EXPECT_EQ(banner()->backgroundColor, UIColorExt::color(UIColorExt::my::yellowgreen));
    EXPECT_EQ(banner()->duration, 3);
    // Waited for separately from the dismissal, as the indicator need not be gone at the moment
    // the form stops being presented.
    EXPECT_TRUE(stage_.until([&] { return !UIViewExt::hasActivityIndicatory(panel); }));
    EXPECT_EQ(stage_.shop->requestCount(), listRequests + 1) << "the list is not asked again";
    // The list keeps the reviews it loaded; the new one is not added to it locally.
    EXPECT_EQ(stage_.list->comments.size(), 3u);
}

TEST_F(NewCommentViewControllerTest, Post_Refused_KeepsTheFormAndWhatWasTyped) {
    // Three ways to fail: two error statuses whose bodies carry their text in different places,
    // and a reply with no status set, like the accepted one in SetUp, where it is the unreadable
    // body that makes it a failure.
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
    } cases[] = {
        {"server error", {.status = 500, .body = R"({"errors":[{"message":"دیدگاه تکراری است"}]})"}},
        {"refusal body", {.status = 403, .body = R"({"success":false,"data":{"error":"نظر بسته است"}})"}},
        {"not JSON", {.body = "<html>خطا</html>", .contentType = "text/html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage_.shop->route("POST", kPostCommentPath, c.reply);
        opened();
        const auto before = posts();
        fill(kName, kEmail, kText);
        send();
        // Both conditions are needed. The post is counted as soon as the shop receives it, while
        // the indicator goes only after the form has dealt with the reply.
        ASSERT_TRUE(stage_.until([&] { return posts() == before + 1 && !covered(); }));
        EXPECT_TRUE(presented());
        ASSERT_TRUE(banner());
        EXPECT_EQ(banner()->title, NewCommentViewController::kFailedText) << "the shop's text is not shown";
        EXPECT_EQ(banner()->backgroundColor, UIColorExt::color(UIColorExt::my::red));
        EXPECT_EQ(banner()->duration, 2);
        EXPECT_EQ(form_->txt_text.lock()->text(), kText);
        EXPECT_EQ(form_->txt_name.lock()->text(), kName);
    }
}

// The reply still reaches a form the shopper closed while it was on its way.
TEST_F(NewCommentViewControllerTest, Post_CancelledInFlight_StillThanks) {
    opened();
    fill(kName, kEmail, kText);
    stage_.shop->hold(kPostCommentPath);
    send();
    // Cancelling has to come after the shop has the request, or the test would not be about a post
    // in flight.
    ASSERT_TRUE(stage_.until([&] { return posts() == 1; }));
    form_->btn_cancel.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    stage_.stage.settle();
    EXPECT_FALSE(presented()) << "cancel closes at once";
    // The test gives up its own strong reference and keeps a weak one, so what the weak one
    // reports depends only on who else owns the form.
    std::weak_ptr<NewCommentViewController> closed = form_;
    form_.reset();
    ASSERT_FALSE(closed.expired()) << "the request holds the form";
    stage_.shop->release(kPostCommentPath);
    ASSERT_TRUE(stage_.until([&] { return banner().has_value(); }));
    EXPECT_EQ(banner()->title, "پیام شما با موفقیت ثبت شد");
    // Once the reply is handled the form must be freed, which would not happen if its completion
    // handler kept it in an ownership cycle.
    EXPECT_TRUE(stage_.until([&] { return closed.expired(); }));
}

TEST_F(NewCommentViewControllerTest, Editing_OnlyTheReviewText_LiftsTheForm) {
    opened();
    auto root = form_->view();
    // The resting position is read from the settled form, so the lift is checked as an offset of
    // 150 from wherever the form lies.
    const kit::CGFloat rest = root->frame().origin.y;
    // Emptied so that the last recorded animation below can only come from the focus changes in
    // this test, not from the presentation.
    kit::UIViewAnimation::clearRecordedAnimations();

    ASSERT_TRUE(form_->txt_name.lock()->becomeFirstResponder());
    EXPECT_EQ(root->frame().origin.y, rest) << "the name field does not move the form";
    ASSERT_TRUE(form_->txt_text.lock()->becomeFirstResponder());
    EXPECT_EQ(root->frame().origin.y, rest - 150);
    ASSERT_FALSE(kit::UIViewAnimation::recordedAnimations().empty());
    const auto lift = kit::UIViewAnimation::recordedAnimations().back();
    EXPECT_EQ(lift.name, "animateView");
    EXPECT_EQ(lift.duration, 0.3);
    // With this option an animation that interrupts another starts from where the view is at that
    // moment, so quick focus changes don't make the form jump.
    EXPECT_NE(lift.options & kit::UIViewAnimationOptions::beginFromCurrentState, 0u);

    // A tap or an upward swipe on the backdrop closes the keyboard, and the form comes down.
    const auto recognizers = root->gestureRecognizers().value_or(kit::UIView::GestureRecognizers{});
    ASSERT_EQ(recognizers.size(), 2u);
    for (const auto& recognizer : recognizers) {
        // Each recognizer closes the keyboard, so the next round has to focus the text again. In
        // the first round the text already has focus, and the offset must still be 150, not 300.
        ASSERT_TRUE(form_->txt_text.lock()->becomeFirstResponder());
        EXPECT_EQ(root->frame().origin.y, rest - 150);
        ASSERT_TRUE(recognizer->fire());
        EXPECT_FALSE(form_->txt_text.lock()->isEditing());
        EXPECT_EQ(root->frame().origin.y, rest);
    }
}

TEST_F(NewCommentViewControllerTest, Load_PutsThePanelOverADarkBlurAndColoursTheBand) {
    const struct {
        const char* name;
        const char* appColor;
        // A string that can't be read as a colour is expected to fall back to the default of
        // HexColor.
        kit::UIColor band;
    } cases[] = {
        {"theme colour", "#0B7A75", kit::HexColor::color("#0B7A75")},
        {"not a colour", "سبز", kit::HexColor::defaultColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the form is opened, because the band is coloured while the form loads.
        striptest::shop().APPColor = c.appColor;
        opened();
        auto root = form_->view();
        // The root has to be see-through, or the blur would have nothing of the list behind it to
        // work on.
        EXPECT_EQ(root->backgroundColor(), kit::UIColor::clear());
        EXPECT_FALSE(root->isOpaque());
        ASSERT_GE(root->subviews().size(), 2u);
        // Subviews are ordered from back to front, so the first one lies lowest and the last one,
        // the panel, is drawn on top.
        auto blur = std::dynamic_pointer_cast<kit::UIVisualEffectView>(root->subviews().front());
        ASSERT_TRUE(blur) << "the blur lies beneath the panel";
        auto effect = std::dynamic_pointer_cast<kit::UIBlurEffect>(blur->effect());
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->style(), kit::UIBlurEffectStyle::dark);
        EXPECT_EQ(blur->frame(), root->bounds());
        auto panel = form_->vw_container.lock();
        EXPECT_EQ(root->subviews().back(), panel);
        EXPECT_EQ(panel->layer()->cornerRadius(), 10);
        // The corner radius alone does not cut off subviews. Clipping keeps the coloured band at
        // the top from sticking out past the rounded corners.
        EXPECT_TRUE(panel->clipsToBounds());
        EXPECT_EQ(form_->vw_toppanel.lock()->backgroundColor(), c.band);
        EXPECT_EQ(form_->btn_add.lock()->title(kit::UIControlState::normal),
                  std::optional<std::string>("ثبت نظر"));
        EXPECT_EQ(form_->btn_cancel.lock()->title(kit::UIControlState::normal),
                  std::optional<std::string>("انصراف"));
        EXPECT_EQ(form_->lbl_panelTitle.lock()->text(), std::optional<std::string>("ارسال نظر"));
        // Closed without animation so that the next case does not open its form while this one is
        // still presented.
        form_->dismiss(false);
        stage_.stage.settle();
    }
}

}  // namespace
}  // namespace app
