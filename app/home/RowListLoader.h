#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "core/FeedbackModel.h"
#include "foundation/Console.h"
#include "home/ListRowRequests.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/UITableView.h"

namespace app {

// The list loaders of a screen whose rows come from the server (the home page, the page-builder post): each
// asks for one row's list, and a reply with a list fills the row's model, stores it back under the row's key
// and reloads that row alone. The screen keeps its rows in a member (`Rows Screen::*`) that offers
// modelFor, replace and rowCount, and its table in `tableView`.
namespace RowListLoader {

// Whether the reply takes the screen's loading overlay away first, whatever it carries.
enum class Overlay { keep, dismiss };

template <class Model>
using ParametersOf = ListRowRequests::Parameters (*)(const Model&);

template <class Model, class Screen, class Rows>
void load(Screen& screen, Rows Screen::*rows, const std::string& key, int row, const std::string& url,
          ParametersOf<Model> parameters, Overlay overlay) {
    auto model = (screen.*rows).template modelFor<Model>(key);
    if (!model) return;
    auto self = screen.template sharedAs<Screen>();
    FeedbackModel::shared().getRequest(
        url, parameters ? parameters(*model) : ListRowRequests::Parameters{},
        [self, rows, model, key, row, overlay](const kit::JSON& reply) {
            if (overlay == Overlay::dismiss) UIViewControllerExt::loadingDismis(*self);
            if (!ListRowRequests::takeReply(*model, reply)) return;
            auto& stored = (*self).*rows;
            // A reply for a row the rows no longer hold goes nowhere.
            if (!stored.replace(key, model)) return;
            auto table = self->tableView.lock();
            if (!table || row < 0 || row >= stored.rowCount()) return;
            table->reloadRows({kit::IndexPath::forRow(row, 0)}, kit::UITableViewRowAnimation::automatic);
        },
        [](const std::string& error) { kit::Console::print(error); });
}

// Runs the screen's loader for a row kind, as the screen's table of loaders names it; other kinds load
// nothing.
template <class Screen, class Kind, std::size_t N>
void start(Screen& screen, const std::pair<Kind, void (Screen::*)(int)> (&loaders)[N], Kind kind, int row) {
    for (const auto& [each, loader] : loaders) {
        if (each == kind) {
            (screen.*loader)(row);
            return;
        }
    }
}

}  // namespace RowListLoader

}  // namespace app
