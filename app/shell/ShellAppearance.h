#pragma once

#include <string_view>

#include "uikit/Geometry.h"
#include "uikit/UIView.h"

// The looks the shell puts on the platform's appearance proxies: one column of faces per language, and the
// theme colours both columns share. Each setter replaces its own proxy keys, so running it again is safe.
// Objects made before a setter runs keep the look they were made with.
namespace app::ShellAppearance {

enum class FontColumn { persian, english };

struct Faces {
    std::string_view regular;  // labels whose face is not "Medium"
    std::string_view bold;     // labels whose face is "Medium"
    std::string_view title;    // labels whose face is "Heavy"
    std::string_view navigationTitle;
    kit::CGFloat navigationTitleSize;
    std::string_view barButton;
    kit::CGFloat barButtonSize;
    std::string_view tabItem;
    kit::CGFloat tabItemSize;
};

const Faces& faces(FontColumn column);
// English for a customer whose language is exactly "en", Persian for every other language.
FontColumn columnForCustomer();

// Whether the palette's navigation-bar colour counts as light; the status bar and tab tint follow it.
bool navigationBarIsLight();

// Labels inside the alert and action-sheet presenter: the app's small bold face.
void setAlertLabelFont();
void setLabelFaces(FontColumn column);
// Dark content on a light navigation bar, light content otherwise.
void setStatusBarStyle();
void setNavigationBarTint();
// The title in the colour of the settings' APPSecondColor and the column's face.
void setNavigationBarTitle(FontColumn column);
void setBarButtonFont(FontColumn column);
void setTabBarBackground();
// The second colour on a light navigation bar, else the navigation-bar colour.
void setTabBarTint();
void setTabItemFont(FontColumn column);
void setSemanticContentAttribute(kit::UISemanticContentAttribute attribute);

}  // namespace app::ShellAppearance
