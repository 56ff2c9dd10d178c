#include "game/scenes/MenuDialogs.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"
#include "game/menu/Menu.h"
#include "game/menu/RegisterUi.h"
#include "game/menu/SettingUI.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Scenes {

namespace {
using namespace Anchor;
using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectTransform;
using Engine::Vector2;

// A settings line with its caption on the left; the control goes on its right.
RectTransform& Row(RectTransform& box, float y, std::string name, std::string caption) {
  RectTransform& row = Place(box, std::move(name), TOP, {0, y}, {820, 80});
  Write(Place(row, "Caption", LEFT, {0, 0}, {420, 80}), std::move(caption), 40, Color::white(),
        HorizontalAlignment::Left);
  return row;
}
}  // namespace

Popup BuildRegisterPopup(RectTransform& root) {
  const Popup popup = BuildPopup(root, "RegisterPopup", "Choose your name", {1000, 560});
  auto& ui = popup.screen->AddComponent<Menu::RegisterUi>();
  ui._registeredSound = {"register"};
  Write(Place(*popup.box, "Prompt", TOP, {0, -110}, {900, 60}), "This name is shown to the players you meet", 32,
        MenuColors::MUTED);

  RectTransform& field = Place(*popup.box, "NameField", TOP, {0, -190}, {700, 100});
  Paint(field, {0.08f, 0.09f, 0.13f, 1}, "rounded");
  auto& input = field.gameObject().AddComponent<Engine::InputField>();
  input.characterLimit = 24;  // room to type past the longest name and see the hint
  Engine::Text& text = Write(Place(field, "Text", LEFT, {30, 0}, {640, 90}), "", 48, Color::white(),
                             HorizontalAlignment::Left);
  Engine::Text& placeholder = Write(Place(field, "Placeholder", LEFT, {30, 0}, {640, 90}), "Your name", 48,
                                    {1, 1, 1, 0.35f}, HorizontalAlignment::Left);
  input.SetTextComponent(&text);
  input.SetPlaceholder(&placeholder);
  ui._inputText = &text;
  ui._nameField = &input;

  RectTransform& hint = Place(*popup.box, "IncorrectName", TOP, {0, -300}, {900, 56});
  Write(hint, "A name has 4 to 12 characters", 34, {1, 0.45f, 0.4f, 1});
  ui._incorrectNameText = &hint.gameObject();

  Engine::Button& confirm =
      KeyedButton(Place(*popup.box, "Confirm", BOTTOM, {0, 40}, {360, 110}), "Confirm", MenuColors::ACTION, "Return");
  OnClick(confirm, ui, [&ui] { ui.Register(); });
  return popup;
}

Popup BuildSettingsPopup(RectTransform& root) {
  const Popup popup = BuildPopup(root, "SettingsPopup", "Settings", {1000, 860});
  auto& settings = popup.screen->AddComponent<Menu::SettingUI>();
  AddCloseButton(popup);

  struct Switch {
    const char* name;
    const char* caption;
    Engine::Ref<Engine::Text> Menu::SettingUI::*label;
    bool (*isOn)();
    void (Menu::SettingUI::*flip)(bool);
  };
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
    OnClick(button, settings, [&settings, &entry] {
      Menu::Menu::Instance->PlayButtonClickSound1();
      (settings.*entry.flip)(!entry.isOn());
    });
    y -= 90;
  }
  struct Volume {
    const char* name;
    const char* caption;
    Engine::Ref<Engine::Slider> Menu::SettingUI::*slider;
  };
  static constexpr Volume volumes[] = {{"MusicVolume", "Music volume", &Menu::SettingUI::musicVolumeSlider},
                                       {"SoundVolume", "Effects volume", &Menu::SettingUI::soundVolumeSlider}};
  for (const Volume& entry : volumes) {
    RectTransform& row = Row(*popup.box, y, entry.name, entry.caption);
    Engine::Slider& slider = BuildBar(row, "Slider", RIGHT, {0, 0}, {380, 44}, MenuColors::EXPERIENCE);
    slider.draggable = true;
    settings.*entry.slider = &slider;
    y -= 90;
  }
  Engine::Button& quit =
      KeyedButton(Place(*popup.box, "Quit", BOTTOM, {0, 36}, {360, 100}), "Quit game", MenuColors::CLOSE, "");
  OnClick(quit, settings, [] { Engine::Application::Quit(); });
  return popup;
}

}  // namespace Valdrenn::Scenes
