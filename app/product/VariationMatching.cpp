/*
 * Works out which variations fit the chosen options, from its arguments alone, so nothing is
 * remembered between calls. Choices carry shown option names while variations carry slugs, so each
 * choice is translated through the attribute list before it is compared. The picker and the final
 * match both narrow the list through candidates, which expects variations already filtered by
 * keptVariations. A match leaves with shown names in its entries, and restoreOptionSlugs later
 * turns that same copy back to slugs.
 */
#include "product/VariationMatching.h"

#include <algorithm>

namespace app::VariationMatching {

namespace {

// The pointer leads into the variation's own list, so it holds only while that variation stays in
// place and its list is unchanged.
const ServerVariationAttr* entryAt(const ServerVariation& variation, std::size_t row) {
    if (!variation.attributes_array || row >= variation.attributes_array->size()) return nullptr;
    return &(*variation.attributes_array)[row];
}

const ServerAttribute* attributeWithSlug(const std::vector<ServerAttribute>& attributes,
                                         const std::string& slug) {
    auto found = std::find_if(attributes.begin(), attributes.end(),
                              [&slug](const ServerAttribute& attribute) { return attribute.slug == slug; });
    return found == attributes.end() ? nullptr : &*found;
}

// The comparison is exact, and the first of several options with the same name wins.
const ServerAttribute* optionNamed(const ServerAttribute& attribute, const std::string& name) {
    if (!attribute.options) return nullptr;
    auto found = std::find_if(attribute.options->begin(), attribute.options->end(),
                              [&name](const ServerAttribute& option) { return option.name == name; });
    return found == attribute.options->end() ? nullptr : &*found;
}

// The entry of the row in the first candidate that has one.
const ServerVariationAttr* firstEntry(const std::vector<ServerVariation>& candidates, std::size_t row) {
    for (const auto& variation : candidates) {
        if (const auto* entry = entryAt(variation, row)) return entry;
    }
    return nullptr;
}

// The slug of the option the row's choice names, on the attribute the candidates name for the row.
std::optional<std::string> chosenSlug(const std::vector<ServerVariation>& candidates,
                                      const std::vector<ServerAttribute>& attributes, std::size_t row,
                                      const std::string& choice) {
    const auto* entry = firstEntry(candidates, row);
    const auto* attribute = entry ? attributeWithSlug(attributes, entry->name) : nullptr;
    const auto* option = attribute ? optionNamed(*attribute, choice) : nullptr;
    if (!option) return std::nullopt;
    return option->slug;
}

}  // namespace

std::vector<ServerVariation> keptVariations(const std::vector<ServerVariation>& variations) {
    std::vector<ServerVariation> kept;
    std::copy_if(variations.begin(), variations.end(), std::back_inserter(kept),
                 [](const ServerVariation& variation) {
                     return variation.display_price != 0 || variation.is_downloadable;
                 });
    return kept;
}

std::vector<ServerVariation> candidates(const std::vector<ServerVariation>& kept,
                                        const std::vector<ServerAttribute>& attributes,
                                        const Choices& choices, Narrowing narrowing) {
    std::vector<ServerVariation> remaining = kept;
    // With a single attribute, a picker must go on offering the other options after one is chosen.
    // Given red and blue with Red chosen, whenSeveralAttributes keeps both variations, while
    // always leaves red alone.
    if (attributes.size() <= 1 && narrowing != Narrowing::always) return remaining;
    for (std::size_t row = 0; row < attributes.size(); ++row) {
        if (row >= choices.size() || !choices[row] || choices[row]->empty()) continue;
        // The slug is looked up before the erase because the lookup reads the list being cut.
        // Later rows therefore take their attribute from the first variation that survived the
        // earlier rows.
        const auto slug = chosenSlug(remaining, attributes, row, *choices[row]);
        std::erase_if(remaining, [&](const ServerVariation& variation) {
            const auto* entry = entryAt(variation, row);
            // For the choice Red with slug red, entries holding red or an empty value stay, and
            // blue or a missing entry goes.
            return !entry || !(entry->value.empty() || (slug && entry->value == *slug));
        });
    }
    return remaining;
}

std::optional<PickerContents> pickerContents(const std::vector<ServerVariation>& kept,
                                             const std::vector<ServerAttribute>& attributes,
                                             const Choices& choices, std::size_t row) {
    // A choice held for this row takes part too. With two attributes and Red chosen here, the
    // picker offers Red alone, unless a remaining variation is open on the row.
    const auto fitting = candidates(kept, attributes, choices, Narrowing::whenSeveralAttributes);
    const auto* first = firstEntry(fitting, row);
    const auto* attribute = first ? attributeWithSlug(attributes, first->name) : nullptr;
    if (!attribute) return std::nullopt;
    std::vector<std::string> values;
    for (const auto& variation : fitting) {
        if (const auto* entry = entryAt(variation, row)) values.push_back(entry->value);
    }
    // One open variation is enough to offer the attribute's whole option list.
    const bool anyOption = std::find(values.begin(), values.end(), std::string()) != values.end();
    PickerContents contents{first->name, {}};
    // An attribute without options still gives a titled picker with no rows, unlike the empty
    // result above.
    if (!attribute->options) return contents;
    for (const auto& option : *attribute->options) {
        if (anyOption || std::find(values.begin(), values.end(), option.slug) != values.end())
            contents.rows.push_back(option.name);
    }
    return contents;
}

std::optional<ServerVariation> matchingVariation(
    const std::vector<ServerVariation>& kept,
    const std::optional<std::vector<ServerVariation>>& productVariations,
    const std::vector<ServerAttribute>& attributes, const Choices& choices) {
    const auto fitting = candidates(kept, attributes, choices, Narrowing::always);
    // No fit and several fits both give no match.
    if (fitting.size() != 1) return std::nullopt;
    std::optional<ServerVariation> match;
    if (productVariations) {
        auto found = std::find_if(productVariations->begin(), productVariations->end(),
                                  [id = fitting.front().variation_id](const ServerVariation& variation) {
                                      return variation.variation_id == id;
                                  });
        if (found != productVariations->end()) match = *found;
    }
    for (std::size_t row = 0; row < attributes.size(); ++row) {
        // An unchosen row drops the copy, even if earlier rows were already written into it. With
        // no attributes the loop never runs, and a single kept variation matches without any
        // choice.
        if (row >= choices.size() || !choices[row]) return std::nullopt;
        // An open entry is filled in as well, so an empty value becomes Red. Entries past the last
        // attribute keep theirs.
        if (match && match->attributes_array && row < match->attributes_array->size())
            (*match->attributes_array)[row].value = *choices[row];
    }
    return match;
}

std::vector<std::string> restoreOptionSlugs(ServerVariation& variation,
                                            const std::vector<ServerAttribute>& attributes) {
    std::vector<std::string> slugs;
    if (!variation.attributes_array) return slugs;
    for (auto& entry : *variation.attributes_array) {
        const auto* attribute = attributeWithSlug(attributes, entry.name);
        if (const auto* option = attribute ? optionNamed(*attribute, entry.value) : nullptr)
            entry.value = option->slug;
        // Added whether or not an option was found, so slug i always belongs to entry i.
        slugs.push_back(entry.value);
    }
    return slugs;
}

}  // namespace app::VariationMatching
