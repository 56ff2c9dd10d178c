/*
 * Connects the settings popup's controls to SaveSystem. Awake fills labels and sliders from the
 * stored values; after that a switch method or slider listener stores the new value and redraws
 * its label. Sound and music changes also end in AudioSystem::FollowSwitches, which is given no
 * value, so the setting has to be stored before that call.
 */
#include "game/menu/SettingUI.h"

#include <cmath>
#include <string>

#include "game/app/AudioSystem.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

void SettingUI::Awake() {
  AudioSystem& audio = *AudioSystem::Instance;
  ShowSwitch(*onOffSoundText, SaveSystem::isSoundsOn());
  ShowSwitch(*onOffMusicText, SaveSystem::isMusicOn());
  audio.FollowSwitches();
  ShowSwitch(*onOffEffectsText, SaveSystem::useParticles());
  ShowSwitch(*onOffNotifyText, SaveSystem::useNotify());

  // The sliders take their stored values before the listeners exist, so filling them in writes
  // nothing back. The two labels are therefore drawn by hand here.
  musicVolumeSlider->SetValue(SaveSystem::musicVolume());
  soundVolumeSlider->SetValue(SaveSystem::soundVolume());
  ShowVolume(*musicVolumeText, musicVolumeSlider->value());
  ShowVolume(*soundVolumeText, soundVolumeSlider->value());
  musicVolumeSlider->onValueChanged.AddListener(
      [this, &audio](float volume) {
        SaveSystem::SetMusicVolume(volume);
        audio.FollowSwitches();
        ShowVolume(*musicVolumeText, volume);
      },
      Guard());
  soundVolumeSlider->onValueChanged.AddListener(
      [this, &audio](float volume) {
        SaveSystem::SetSoundVolume(volume);
        audio.FollowSwitches();
        ShowVolume(*soundVolumeText, volume);
      },
      Guard());
}

void SettingUI::ShowVolume(Engine::Text& label, float volume) {
  // Rounds to the nearest whole per cent: 0.456 reads "46%".
  label.text = std::to_string(std::lround(volume * 100)) + "%";
}

void SettingUI::ShowSwitch(Engine::Text& label, bool isOn) const {
  label.color = isOn ? switchOnColor : switchOffColor;
  label.text = isOn ? ON_TEXT : OFF_TEXT;
}

void SettingUI::SoundSwitch(bool isOn) {
  ShowSwitch(*onOffSoundText, isOn);
  SaveSystem::SetIsSoundsOn(isOn);
  AudioSystem::Instance->FollowSwitches();
}

void SettingUI::MusicSwitch(bool isOn) {
  ShowSwitch(*onOffMusicText, isOn);
  SaveSystem::SetIsMusicOn(isOn);
  AudioSystem::Instance->FollowSwitches();
}

// This is the particles flag, not a sound setting, so AudioSystem is not called.
void SettingUI::EffectsSwitch(bool isOn) {
  ShowSwitch(*onOffEffectsText, isOn);
  SaveSystem::SetUseParticles(isOn);
}

void SettingUI::NotifySwitch(bool isOn) {
  ShowSwitch(*onOffNotifyText, isOn);
  SaveSystem::SetUseNotify(isOn);
}

}  // namespace Valdrenn::Menu
