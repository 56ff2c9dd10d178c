#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/look/Palette.h"

namespace Valdrenn::Menu {

// The settings popup: four on/off switches (sound effects, music, visual effects, notifications), each stored at
// once and shown by its label, and a volume slider each for the music and the effects with its value in per cent.
class SettingUI : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Text> onOffSoundText;
  Engine::Ref<Engine::Text> onOffMusicText;
  Engine::Ref<Engine::Text> onOffEffectsText;
  Engine::Ref<Engine::Text> onOffNotifyText;
  Engine::Color switchOnColor = Palette::SWITCH_ON;
  Engine::Color switchOffColor = Palette::SWITCH_OFF;
  Engine::Ref<Engine::Slider> musicVolumeSlider;
  Engine::Ref<Engine::Slider> soundVolumeSlider;
  Engine::Ref<Engine::Text> musicVolumeText;  // "70%"
  Engine::Ref<Engine::Text> soundVolumeText;

  static constexpr const char* ON_TEXT = "ON";
  static constexpr const char* OFF_TEXT = "OFF";

  void SoundSwitch(bool isOn);
  void MusicSwitch(bool isOn);
  void EffectsSwitch(bool isOn);
  void NotifySwitch(bool isOn);

 protected:
  void Awake() override;

 private:
  void ShowSwitch(Engine::Text& label, bool isOn) const;
  static void ShowVolume(Engine::Text& label, float volume);
};

}  // namespace Valdrenn::Menu
