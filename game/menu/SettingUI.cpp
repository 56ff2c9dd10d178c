#include "game/menu/SettingUI.h"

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

  musicVolumeSlider->SetValue(SaveSystem::musicVolume());
  soundVolumeSlider->SetValue(SaveSystem::soundVolume());
  musicVolumeSlider->onValueChanged.AddListener(
      [&audio](float volume) {
        SaveSystem::SetMusicVolume(volume);
        audio.FollowSwitches();
      },
      Guard());
  soundVolumeSlider->onValueChanged.AddListener(
      [&audio](float volume) {
        SaveSystem::SetSoundVolume(volume);
        audio.FollowSwitches();
      },
      Guard());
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

void SettingUI::EffectsSwitch(bool isOn) {
  ShowSwitch(*onOffEffectsText, isOn);
  SaveSystem::SetUseParticles(isOn);
}

void SettingUI::NotifySwitch(bool isOn) {
  ShowSwitch(*onOffNotifyText, isOn);
  SaveSystem::SetUseNotify(isOn);
}

}  // namespace Valdrenn::Menu
