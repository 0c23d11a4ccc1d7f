/*
 * Runs a screen whose view is a table and answers the table's questions from a stored list of
 * static sections. loadView keeps the view the base supplies or makes a table, then fills the data
 * source and delegate slots that are still empty. Answers about a section go through
 * staticSection, so one outside the list yields no rows, titles or heights instead of a bad index.
 */
#include "uikit/UITableViewController.h"

#include "uikit/UIScreen.h"

namespace kit {

UITableViewController::UITableViewController() = default;

UITableViewController::UITableViewController(UITableViewStyle style) : style_(style) {}

UITableViewController::UITableViewController(const Coder& coder) : UIViewController(coder) {}

UITableViewController::UITableViewController(std::string nibName) : UIViewController(std::move(nibName)) {}

std::shared_ptr<UITableView> UITableViewController::tableView() {
    return std::dynamic_pointer_cast<UITableView>(view());
}

void UITableViewController::setTableView(std::shared_ptr<UITableView> tableView) {
    setView(std::move(tableView));
}

void UITableViewController::loadView() {
    UIViewController::loadView();
    // The base goes first, so a view it supplied is kept. viewIfLoaded() is used instead of
    // view(), which loads on demand and could start loading over again.
    if (!viewIfLoaded()) setView(make<UITableView>(UIScreen::main().bounds(), style_));
    auto table = std::dynamic_pointer_cast<UITableView>(viewIfLoaded());
    if (!table) return;
    // A scene that wired the table to someone else keeps that wiring.
    if (!table->dataSource()) table->setDataSource(sharedAs<UITableViewController>());
    if (!table->UIScrollView::delegate()) table->setDelegate(sharedAs<UITableViewController>());
}

void UITableViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (!clearsSelection_) return;
    auto table = std::dynamic_pointer_cast<UITableView>(viewIfLoaded());
    if (!table) return;
    if (auto selected = table->indexPathForSelectedRow()) table->deselectRow(*selected, animated);
}

// Replaces the former sections and copies out each cell's height now, because a table may resize
// the cells later. A cell given 60 high thus keeps a 60-high row.
void UITableViewController::setStaticSections(std::vector<StaticSection> sections) {
    static_.clear();
    for (auto& section : sections) {
        StaticContent content{std::move(section), {}};
        // Reads from content, since section has been moved from.
        for (const auto& cell : content.section.cells) {
            // A null cell still adds an entry, which keeps heights and cells aligned by row.
            content.heights.push_back(cell ? cell->frame().height() : 0);
        }
        static_.push_back(std::move(content));
    }
}

// The pointer goes into static_ and is good only until the next setStaticSections. Negative
// sections are refused before the cast to an unsigned index.
const UITableViewController::StaticContent* UITableViewController::staticSection(int section) const {
    if (section < 0 || section >= static_cast<int>(static_.size())) return nullptr;
    return &static_[static_cast<std::size_t>(section)];
}

int UITableViewController::numberOfSections(const std::shared_ptr<UITableView>&) {
    return hasStaticContent() ? static_cast<int>(static_.size()) : 1;
}

int UITableViewController::numberOfRows(const std::shared_ptr<UITableView>&, int section) {
    auto content = staticSection(section);
    return content ? static_cast<int>(content->section.cells.size()) : 0;
}

std::shared_ptr<UITableViewCell> UITableViewController::cellForRow(const std::shared_ptr<UITableView>&,
                                                                   const IndexPath& indexPath) {
    auto content = staticSection(indexPath.section);
    if (!content || indexPath.row < 0 || indexPath.row >= static_cast<int>(content->section.cells.size())) {
        return nullptr;
    }
    // Hands out the stored cell itself, not a dequeued one; the entry may be null.
    return content->section.cells[static_cast<std::size_t>(indexPath.row)];
}

std::optional<std::string> UITableViewController::titleForHeader(const std::shared_ptr<UITableView>&,
                                                                 int section) {
    auto content = staticSection(section);
    return content ? content->section.headerTitle : std::nullopt;
}

std::optional<std::string> UITableViewController::titleForFooter(const std::shared_ptr<UITableView>&,
                                                                 int section) {
    auto content = staticSection(section);
    return content ? content->section.footerTitle : std::nullopt;
}

std::optional<CGFloat> UITableViewController::heightForRow(const std::shared_ptr<UITableView>&,
                                                           const IndexPath& indexPath) {
    auto content = staticSection(indexPath.section);
    if (!content || indexPath.row < 0 || indexPath.row >= static_cast<int>(content->heights.size())) {
        // No answer leaves the height to the table's own setting, which suits sections a subclass
        // manages itself.
        return std::nullopt;
    }
    return content->heights[static_cast<std::size_t>(indexPath.row)];
}

}  // namespace kit
