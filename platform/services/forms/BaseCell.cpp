/*
 * Gives form cells their shared behaviour: showing the row's title, finding the form's screen and
 * describing themselves for the dump. Everything is read through the weak link to the row, so a
 * cell without a living row shows and reports nothing of one.
 */
#include "services/forms/BaseCell.h"

#include "services/forms/BaseRow.h"
#include "services/forms/FormViewController.h"
#include "uikit/DescribeText.h"

namespace kit {

BaseCell::BaseCell() : UITableViewCell(UITableViewCellStyle::value1, std::nullopt) {}

BaseCell::BaseCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

BaseCell::BaseCell(const Coder& coder) : UITableViewCell(coder) {}

void BaseCell::setup() {}

void BaseCell::update() {
    auto row = baseRow();
    if (!row) return;
    // A cell whose row has no title makes no label for it.
    if (row->title()) {
        textLabel()->setText(*row->title());
        titleShown_ = true;
    } else if (titleShown_) {
        // Clears only a title that update() itself once set; until then, text from elsewhere, such
        // as a nib, stays.
        textLabel()->setText(std::nullopt);
    }
}

std::shared_ptr<FormViewController> BaseCell::formViewController() const {
    auto row = baseRow();
    return row ? row->formViewController() : nullptr;
}

std::string BaseCell::describeContent() const {
    std::string line;
    if (auto row = baseRow()) {
        if (row->tag()) appendPart(line, "row=" + describeText(*row->tag()));
        if (row->isDisabled()) appendPart(line, "disabled");
        // Reflects the errors last stored; describing a cell does not validate its row.
        if (!row->isValid()) appendPart(line, "invalid");
    }
    appendPart(line, UITableViewCell::describeContent());
    return line;
}

}  // namespace kit
