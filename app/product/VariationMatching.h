#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "models/ServerAttribute.h"
#include "models/ServerVariation.h"

// How the option sheet's choices narrow a variable product's variations to the one they select. Row i of
// the sheet belongs to attribute i, and entry i of every variation's attribute list to row i; an entry whose
// value is empty fits every option of its attribute. Replies that break the alignment never fail: a
// variation without an entry for a row fits no choice on that row and plays no part in that row's picker.
namespace app::VariationMatching {

// The shown choice of each row, in row order; none while the row shows the placeholder.
using Choices = std::vector<std::optional<std::string>>;

// Whether the choices narrow the candidates with a single attribute too.
enum class Narrowing { whenSeveralAttributes, always };

// The variations that can be chosen: a price other than 0, or downloadable. Order is kept.
std::vector<ServerVariation> keptVariations(const std::vector<ServerVariation>& variations);

// The kept variations that fit every chosen row, in order. A choice is read on the attribute that the first
// remaining variation names for its row, by the option's shown name; a choice that names no option of it
// keeps only the variations open on that row. Nothing narrows with one attribute unless asked to.
std::vector<ServerVariation> candidates(const std::vector<ServerVariation>& kept,
                                        const std::vector<ServerAttribute>& attributes,
                                        const Choices& choices, Narrowing narrowing);

// What the picker of a row offers: its title (the attribute slug as the variations carry it) and the shown
// names of the options the candidates allow, in the attribute's order, without the placeholder row.
struct PickerContents {
    std::string title;
    std::vector<std::string> rows;
};
// None when no candidate has an entry for the row or its attribute is not in the list: no picker opens.
std::optional<PickerContents> pickerContents(const std::vector<ServerVariation>& kept,
                                             const std::vector<ServerAttribute>& attributes,
                                             const Choices& choices, std::size_t row);

// The one variation the choices select: every row chosen and exactly one kept variation fitting them all.
// It is the product's own variation of that id (none when the product has none of it), copied, with each
// row's entry value replaced by the chosen option's shown name.
std::optional<ServerVariation> matchingVariation(
    const std::vector<ServerVariation>& kept,
    const std::optional<std::vector<ServerVariation>>& productVariations,
    const std::vector<ServerAttribute>& attributes, const Choices& choices);

// Turns a matched copy's entry values (shown option names) back into option slugs, as the cart sends them,
// and gives the slugs in entry order. An entry whose attribute or option is not found keeps its value.
std::vector<std::string> restoreOptionSlugs(ServerVariation& variation,
                                            const std::vector<ServerAttribute>& attributes);

}  // namespace app::VariationMatching
