/*
 * Builds the register, profile and settings popups of the menu. Each builder has BuildPopup make a
 * screen with a titled box, adds the popup's component to the screen, lays the widgets out in the
 * box and stores them in the component's fields, so the component works on widgets it did not
 * create. The profile's and the settings' repeated rows come from small tables whose member
 * pointers say which field each widget goes into. Presses lead back to the component, except for
 * the quit button, which ends the application. The caller gets the Popup and keeps its screen to
 * show later.
 */
#include "game/scenes/MenuDialogs.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"
#include "game/menu/Menu.h"
#include "game/menu/ProfileUI.h"
#include "game/menu/RegisterUi.h"
#include "game/menu/SettingUI.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/MenuIcons.h"

namespace Valdrenn::Scenes {

namespace {
using namespace Anchor;
using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectTransform;
using Engine::Vector2;

// The popups' panels: as wide as each other, a line of text across one, and the height of the profile's and the
// settings' panels, which list rows a step apart.
constexpr float POPUP_WIDTH = 1000, TEXT_WIDTH = 900;
// The settings need this height: six rows from -120 end 650 below the top, and the quit button
// begins at 860 - 36 - 100 = 724. A seventh row would reach 740 and run into the button.
constexpr float LIST_POPUP_HEIGHT = 860;
constexpr Vector2 ROW{820, 80};
// Rows are 80 high, so a step of 90 leaves a gap of 10 between them.
constexpr float ROW_STEP = 90;
// Where the name field's text stands, and the placeholder in its place while it is empty.
constexpr Vector2 FIELD_TEXT_AT{30, 0}, FIELD_TEXT{520, 90};

// A settings line with its caption on the left; the control goes on its right.
RectTransform& Row(RectTransform& box, float y, std::string name, std::string caption) {
  // `name` only names the object, while `caption` is the text the player reads. The row is
  // returned so that the caller can place its control against the right edge.
  RectTransform& row = Place(box, std::move(name), TOP, {0, y}, ROW);
  Write(Place(row, "Caption", LEFT, {0, 0}, {420, ROW.y}), std::move(caption), 40, Color::white(),
        HorizontalAlignment::Left);
  return row;
}
}  // namespace

Popup BuildRegisterPopup(RectTransform& root) {
  const Popup popup = BuildPopup(root, "RegisterPopup", "Choose your name", {POPUP_WIDTH, 560});
  auto& ui = popup.screen->AddComponent<Menu::RegisterUi>();
  ui._registeredSound = {"register"};
  Write(Place(*popup.box, "Prompt", TOP, {0, -110}, {TEXT_WIDTH, 60}), "This name is shown to the players you meet", 32,
        MenuColors::MUTED);

  RectTransform& field = Place(*popup.box, "NameField", TOP, {0, -190}, {700, 100});
  Paint(field, Palette::NAME_FIELD, "rounded");
  auto& input = field.gameObject().AddComponent<Engine::InputField>();
  input.characterLimit = Menu::RegisterUi::MAX_NAME_LENGTH;  // code points; RegisterUi holds UTF-16 units to it too
  // The typed text and the placeholder share one place, size and font size, so the words do not
  // jump when the first letter replaces the placeholder.
  Engine::Text& text =
      Write(Place(field, "Text", LEFT, FIELD_TEXT_AT, FIELD_TEXT), "", 48, Color::white(), HorizontalAlignment::Left);
  Engine::Text& placeholder = Write(Place(field, "Placeholder", LEFT, FIELD_TEXT_AT, FIELD_TEXT), "Your name", 48,
                                    MenuColors::MUTED.WithAlpha(0.5f), HorizontalAlignment::Left);
  input.SetTextComponent(&text);
  input.SetPlaceholder(&placeholder);
  ui._inputText = &text;
  ui._nameField = &input;
  ui._lengthCounter = &Write(Place(field, "Counter", RIGHT, {-24, 0}, {130, 90}), "", 36, MenuColors::MUTED,
                             HorizontalAlignment::Right);

  // The rule's wording comes from RegisterUi and is written once here, so the component gets the
  // whole object rather than its label.
  RectTransform& hint = Place(*popup.box, "IncorrectName", TOP, {0, -300}, {TEXT_WIDTH, 56});
  Write(hint, Menu::RegisterUi::LengthRule(), 34, MenuColors::WARNING);
  ui._incorrectNameText = &hint.gameObject();

  Engine::Button& confirm =
      KeyedButton(Place(*popup.box, "Confirm", BOTTOM, {0, 40}, {360, 110}), "Confirm", MenuColors::ACTION, "Return");
  // Capturing `ui` by reference is sound because the component belongs to the screen's object and
  // not to this function.
  OnClick(confirm, ui, [&ui] { ui.Register(); });
  return popup;
}

Popup BuildProfilePopup(RectTransform& root) {
  const Popup popup = BuildPopup(root, "ProfilePopup", "Profile", {POPUP_WIDTH, LIST_POPUP_HEIGHT});
  auto& profile = popup.screen->AddComponent<Menu::ProfileUI>();
  AddCloseButton(popup);
  profile.nameText = &Write(Place(*popup.box, "Name", TOP, {0, -110}, {TEXT_WIDTH, 80}), "", 60, Color::white());
  profile.levelText =
      &Write(Place(*popup.box, "Level", TOP, {0, -190}, {TEXT_WIDTH, 50}), "", 36, MenuColors::EXPERIENCE);
  // One row of the profile: `value` is the ProfileUI field that receives the row's label, and
  // `trophy` gives the row both the trophy colour and the picture.
  struct Line {
    const char* name;
    const char* caption;
    Engine::Ref<Engine::Text> Menu::ProfileUI::*value;
    bool trophy;
  };
  static constexpr Line lines[] = {
      {"Rating", "Trophies", &Menu::ProfileUI::ratingText, true},
      {"BestRating", "Best trophies", &Menu::ProfileUI::bestRatingText, true},
      {"Battles", "Battles", &Menu::ProfileUI::battlesText, false},
      {"Wins", "Wins", &Menu::ProfileUI::winsText, false},
      {"WinShare", "Battles won", &Menu::ProfileUI::winShareText, false},
      {"Cards", "Cards found", &Menu::ProfileUI::cardsText, false},
  };
  float y = -270;
  for (const Line& line : lines) {
    RectTransform& row = Row(*popup.box, y, line.name, line.caption);
    profile.*line.value = &Write(Place(row, "Value", RIGHT, {0, 0}, {300, ROW.y}), "", 44,
                                 line.trophy ? MenuColors::TROPHY : Color::white(), HorizontalAlignment::Right);
    // The row is 820 wide in a box of 1000, which leaves 90 at each side. The picture stands in
    // that margin, from 66 to 14 left of the row, so the captions of all rows stay aligned.
    if (line.trophy) Paint(Place(row, "Trophy", LEFT, {-66, 0}, {52, 52}), Color::white(), TROPHY_SPRITE);
    y -= ROW_STEP;
  }
  return popup;
}

Popup BuildSettingsPopup(RectTransform& root) {
  const Popup popup = BuildPopup(root, "SettingsPopup", "Settings", {POPUP_WIDTH, LIST_POPUP_HEIGHT});
  auto& settings = popup.screen->AddComponent<Menu::SettingUI>();
  AddCloseButton(popup);

  // One on/off row: `isOn` reads the saved setting, `flip` is the SettingUI method that takes the
  // new state, and `label` is the field for the text on the switch.
  struct Switch {
    const char* name;
    const char* caption;
    Engine::Ref<Engine::Text> Menu::SettingUI::*label;
    bool (*isOn)();
    void (Menu::SettingUI::*flip)(bool);
  };
  // This table must stay static: the press handlers below keep references to its entries and run
  // long after this function has returned.
  static constexpr Switch switches[] = {
      {"Sound", "Sound effects", &Menu::SettingUI::onOffSoundText, &SaveSystem::isSoundsOn, &Menu::SettingUI::SoundSwitch},
      {"Music", "Music", &Menu::SettingUI::onOffMusicText, &SaveSystem::isMusicOn, &Menu::SettingUI::MusicSwitch},
      {"Effects", "Visual effects", &Menu::SettingUI::onOffEffectsText, &SaveSystem::useParticles,
       &Menu::SettingUI::EffectsSwitch},
      {"Notify", "Notifications", &Menu::SettingUI::onOffNotifyText, &SaveSystem::useNotify,
       &Menu::SettingUI::NotifySwitch},
  };
  float y = -120;
  for (const Switch& entry : switches) {
    RectTransform& row = Row(*popup.box, y, entry.name, entry.caption);
    RectTransform& toggle = Place(row, "Switch", RIGHT, {0, 0}, {200, 72});
    Paint(toggle, MenuColors::PLATE);
    settings.*entry.label = &Caption(toggle, "", 40);
    Engine::Button& button = toggle.gameObject().AddComponent<Engine::Button>();
    // The state is read at the press, not when the popup is built, so each press asks for the
    // opposite of the current setting: on calls the method with false, off with true.
    OnClick(button, settings, [&settings, &entry] {
      // The click is requested before the flip, so switching the sounds off still asks for it
      // while they are on.
      Menu::Menu::Instance->PlayButtonClickSound1();
      (settings.*entry.flip)(!entry.isOn());
    });
    y -= ROW_STEP;
  }
  struct Volume {
    const char* name;
    const char* caption;
    Engine::Ref<Engine::Slider> Menu::SettingUI::*slider;
    Engine::Ref<Engine::Text> Menu::SettingUI::*value;
  };
  static constexpr Volume volumes[] = {
      {"MusicVolume", "Music volume", &Menu::SettingUI::musicVolumeSlider, &Menu::SettingUI::musicVolumeText},
      {"SoundVolume", "Effects volume", &Menu::SettingUI::soundVolumeSlider, &Menu::SettingUI::soundVolumeText}};
  // The volumes carry on from the same `y`: after four switches it is -120 - 4 * 90 = -480, and
  // the second volume stands at -570.
  for (const Volume& entry : volumes) {
    RectTransform& row = Row(*popup.box, y, entry.name, entry.caption);
    // The bar ends 140 from the row's right and the value takes 96 of that, which leaves 44 for
    // the knob to overhang at full volume.
    Engine::Slider& slider = BuildBar(row, "Slider", RIGHT, {-140, 0}, {280, 36}, MenuColors::EXPERIENCE);
    slider.draggable = true;
    // A knob at the fill's end, taller than the bar, to show it can be dragged.
    RectTransform& handle = Engine::CreateUiObject("Handle", *slider.GetComponent<RectTransform>());
    handle.sizeDelta.x = 56;
    RectTransform& knob = Place(handle, "Knob", CENTER, {0, 0}, {56, 56});
    // Neither circle of the knob is a raycast target, so the pictures do not catch the press meant
    // for the slider.
    Paint(knob, Color::white(), "circle").raycastTarget = false;
    Paint(Place(knob, "Grip", CENTER, {0, 0}, {24, 24}), MenuColors::EXPERIENCE, "circle").raycastTarget = false;
    slider.SetHandleRect(&handle);
    settings.*entry.slider = &slider;
    settings.*entry.value =
        &Write(Place(row, "Value", RIGHT, {0, 0}, {96, ROW.y}), "", 36, Color::white(), HorizontalAlignment::Right);
    y -= ROW_STEP;
  }
  Engine::Button& quit =
      KeyedButton(Place(*popup.box, "Quit", BOTTOM, {0, 36}, {360, 100}), "Quit game", MenuColors::CLOSE, "");
  OnClick(quit, settings, [] { Engine::Application::Quit(); });
  return popup;
}

}  // namespace Valdrenn::Scenes
