/*
 * Covers the registration popup and the settings popup, each opened in a freshly booted menu. A
 * typed name goes from the field through Confirm to a cloud write, and the tutorial moves on once
 * that write has completed; the tests follow that path through refusal, success, a failed write
 * and one that never answers. The settings tests go from a switch or slider to the local store and
 * the audio sources, and back again from stored values to what is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPointer.h"
#include "game/app/AudioSystem.h"
#include "game/menu/RegisterUi.h"
#include "game/menu/SettingUI.h"
#include "game/profile/SaveSystem.h"
#include "services/cloud/CloudFaults.h"
#include "tests/game/menu/MenuTesting.h"

namespace Valdrenn::Testing {
namespace {

using Menu::RegisterUi;
using Menu::SettingUI;
using Services::CloudOperation;
using Services::FaultAction;

constexpr int REGISTER = static_cast<int>(SaveSystem::TutorialStage::Register);

// Looked up at each call and not kept, because each MenuRun brings up its own menu and a reference
// from an earlier run would point at a popup that is gone.
RegisterUi& Registration() { return *Menu::Menu::Instance->_registerPopup->GetComponent<RegisterUi>(); }

// Types the name into the focused field, key by key as the front end does, and confirms.
void TypeAndConfirm(const std::string& name) {
  // Must be called with the popup showing and its field focused. A failed ASSERT here leaves this
  // helper but not the test that called it, so later checks may fail as a consequence.
  Engine::InputField& field = *Registration()._nameField;
  ASSERT_TRUE(field.isFocused()) << "the field takes typing as soon as the popup shows";
  field.AppendText(name);
  MenuRun::ButtonNamed("Confirm").Click();
}

// The field refuses what would pass twelve UTF-16 units as it is typed; Confirm refuses fewer than four and leaves
// the field taking typing.
TEST(Registration, ANameHasFourToTwelveUtf16UnitsAndTheFieldTakesNoMore) {
  const std::string wolf = "\xF0\x9F\x90\xBA";  // one code point beyond U+FFFF: two units
  struct Case {
    std::string typed, kept;
    bool accepted;
    const char* counter;
  };
  // Lengths count UTF-16 units, not bytes or visible characters. Zoë is four bytes but three
  // units, and so too short; two wolves are two characters but four units, and so long enough.
  // Typing past twelve drops the excess, as with the last letter of the thirteen, but a pair that
  // would straddle the limit is left out whole: 11 + 2 is 13, so the counter stays at 11.
  const Case cases[] = {
      {"Ana", "Ana", false, "3/12"},
      {"Nora", "Nora", true, "4/12"},
      {"Twelve_chars", "Twelve_chars", true, "12/12"},
      {"Thirteen_char", "Thirteen_cha", true, "12/12"},
      {"Zoë", "Zoë", false, "3/12"},
      {"Łukasz", "Łukasz", true, "6/12"},
      {wolf + wolf, wolf + wolf, true, "4/12"},
      {wolf + "wolf" + wolf + wolf + wolf, wolf + "wolf" + wolf + wolf + wolf, true, "12/12"},
      {wolf + "wolf" + wolf + wolf + wolf + "!", wolf + "wolf" + wolf + wolf + wolf, true, "12/12"},
      {"Elevenchars" + wolf, "Elevenchars", true, "11/12"},  // the pair is not split
  };
  for (const Case& c : cases) {
    // Each row needs its own run, since an accepted name ends the registration.
    MenuRun run(MenuRun::Player(), REGISTER);
    EXPECT_EQ(Registration()._lengthCounter->text, "0/12");
    TypeAndConfirm(c.typed);
    EXPECT_EQ(Registration()._inputText->text, c.kept) << c.typed;
    EXPECT_EQ(Registration()._lengthCounter->text, c.counter) << c.typed;
    EXPECT_EQ(Registration()._incorrectNameText->activeSelf(), !c.accepted) << c.typed;
    EXPECT_EQ(Registration()._nameField->isFocused(), !c.accepted) << "a refused name can be typed on at once";
    // An accepted name reaches the last stage only after its write is seen to be complete, so a
    // second of frames is stepped first. The refused rows wait as long, to show that nothing
    // happens late.
    run.StepFrames(60);
    EXPECT_EQ(SaveSystem::tutorialStage() == SaveSystem::TutorialStage::Finish, c.accepted) << c.typed;
  }
  // Two units for the wolf, one each for the two letters, and one for é although it takes two
  // bytes: five.
  EXPECT_EQ(RegisterUi::Utf16Length(wolf + "ab\xC3\xA9"), 5);
  EXPECT_EQ(RegisterUi::LengthRule(), "A name has 4 to 12 characters");
}

// A press on Confirm ends the field's edit, as every press outside it does; a refused name keeps the field typing,
// and its hint stays until the name typed meets the rule.
TEST(Registration, ARefusedConfirmByPointerLeavesTheFieldFocused) {
  MenuRun run(MenuRun::Player(), REGISTER);
  Registration()._nameField->AppendText("Bo");
  Engine::UiPointer pointer;
  const Engine::RectTransform& button = *MenuRun::ButtonNamed("Confirm").GetComponent<Engine::RectTransform>();
  // The button's rectangle is in canvas units and the pointer works in screen pixels, so the
  // centre is multiplied by the canvas scale. Without it the press would miss the button wherever
  // the scale is not 1.
  const Engine::Vector2 confirm = button.CanvasRect().center() * button.canvas()->scaleFactor();
  // A real press is used in place of Click, because Click would skip the part under test: pressing
  // outside the field ends its edit before Confirm is handled.
  pointer.PointerDown(confirm);
  pointer.PointerUp(confirm);
  EXPECT_TRUE(Registration()._incorrectNameText->activeSelf());
  EXPECT_TRUE(Registration()._nameField->isFocused());
  // Typing goes on from the refused name: "Bod" has three units and keeps the hint, and the next
  // two letters make five and remove it.
  Registration()._nameField->AppendText("d");
  EXPECT_TRUE(Registration()._incorrectNameText->activeSelf()) << "still too short";
  Registration()._nameField->AppendText("il");
  EXPECT_EQ(Registration()._inputText->text, "Bodil");
  EXPECT_FALSE(Registration()._incorrectNameText->activeSelf()) << "the hint goes once the name meets the rule";
}

// A refused name sounds the menu's refusal; a name written sounds the registration's own.
TEST(Registration, ARefusedNameAndAWrittenOneAreEachHeard) {
  MenuRun run(MenuRun::Player(), REGISTER);
  Engine::Audio::recording().Clear();
  TypeAndConfirm("Ana");
  EXPECT_EQ(MenuRun::Plays("click_soft"), 1);
  // TypeAndConfirm insists on a focused field, so the focus is asked for again before the second
  // name.
  Registration()._nameField->ActivateInputField();
  TypeAndConfirm("Nora");
  run.Settle();
  // Longer than the 0.5 s between two looks at the write, so the completed write has been noticed
  // and its sound played.
  run.runtime.StepSeconds(0.7);
  EXPECT_EQ(MenuRun::Plays("register"), 1);
}

// At any frame length: the write is looked at every 0.5 s of game time until it has completed.
TEST(Registration, AWrittenNameFinishesTheTutorialAndStartsABattle) {
  for (const double frame : {1.0 / 60, 0.25}) {
    MenuRun run(MenuRun::Player(), REGISTER);
    TypeAndConfirm("Sólveig");
    MenuRun::ButtonNamed("Confirm").Click();  // a second press while writing starts nothing more
    run.Settle();
    // Covers one look at the write at either frame length, but the long frames reach it in two
    // steps of 0.25 s.
    run.runtime.StepSeconds(0.7, frame);
    EXPECT_EQ(run.Home()._userName->text, "Sólveig") << frame;
    EXPECT_EQ(run.Manager().userData->name, "Sólveig");
    EXPECT_EQ(Engine::LocalStore::GetInt("TutorialStage"), 5);
    EXPECT_FALSE(Registration()._nameField->interactable) << "the name written is the name kept";
    EXPECT_TRUE(run.StepUntilScene(Scenes::BATTLE_SCENE)) << frame;
    // Exactly one event: the second press on Confirm must not report the completion again.
    EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{"tutorial_Register_complete"}) << frame;
    EXPECT_EQ(run.Read(run.ProfilePath("name")), "Sólveig");
  }
}

TEST(Registration, AFaultedWriteIsToldAndAskedAgainATimedOutOneStopsAtTheLostConnectionScreen) {
  {
    MenuRun run(MenuRun::Player(), REGISTER);
    // The fault is bound to writes of this one path, so the rest of the profile still works and
    // the failure can come from nothing but the name.
    run.cloud->faults().Set(CloudOperation::Set, FaultAction::Fault("no network"), run.ProfilePath("name"));
    TypeAndConfirm("Nora");
    run.runtime.StepSeconds(3);
    EXPECT_TRUE(run.Manager()._notSavedScreen->activeSelf());
    EXPECT_EQ(run.Manager()._notSavedReason->text, "no network");
    // The new name must not linger in memory after the failed write, or the game would show a name
    // that the store does not hold.
    EXPECT_EQ(run.Manager().userData->name, "Ravel") << "put back as stored";
    EXPECT_EQ(SaveSystem::tutorialStage(), SaveSystem::TutorialStage::Register);
    EXPECT_EQ(run.ActiveScene(), Scenes::MENU_SCENE);
    EXPECT_EQ(run.Home()._userName->text, "Ravel");
    EXPECT_TRUE(Menu::Menu::Instance->_registerPopup->activeSelf()) << "asked again";
    EXPECT_TRUE(run.AnalyticsEvents().empty());
    // Lifted before the second attempt, which would otherwise fail in the same way. The retry then
    // shows that the first failure left the popup usable.
    run.cloud->faults().Clear();
    run.Manager()._notSavedScreen->GetComponentInChildren<Engine::Button>()->Click();
    EXPECT_FALSE(run.Manager()._notSavedScreen->activeSelf());
    TypeAndConfirm("Nora");
    EXPECT_TRUE(run.StepUntilScene(Scenes::BATTLE_SCENE));
    EXPECT_EQ(run.Read(run.ProfilePath("name")), "Nora");
  }
  {
    MenuRun run(MenuRun::Player(), REGISTER);
    // Here the write is never answered, neither with success nor with an error, so it is the time
    // limit that has to end the wait.
    run.cloud->faults().Set(CloudOperation::Set, FaultAction::Never(), run.ProfilePath("name"));
    TypeAndConfirm("Nora");
    run.runtime.StepSeconds(8);
    EXPECT_TRUE(run.LostConnectionShown());
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The write is looked at in game time, and game time now stands at 0. Ten more real seconds
    // must therefore neither finish the tutorial nor start a battle.
    run.runtime.StepSeconds(10);
    EXPECT_EQ(SaveSystem::tutorialStage(), SaveSystem::TutorialStage::Register) << "the game-time wait stands still";
    EXPECT_EQ(run.ActiveScene(), Scenes::MENU_SCENE);
    EXPECT_TRUE(run.AnalyticsEvents().empty());
  }
}

// Opens the settings as a player does and finds their component beneath the object that holds the
// top bar. A MenuRun must be alive, as the button and the menu belong to its scene.
SettingUI& Settings(MenuRun&) {
  MenuRun::ButtonNamed("SettingsButton").Click();
  return *Menu::Menu::Instance->topBarUi->gameObject().transform().parent()->gameObject()
              .GetComponentInChildren<SettingUI>();
}

TEST(Settings, NothingStoredShowsEverySwitchOn) {
  MenuRun run;
  SettingUI& settings = Settings(run);
  // A new player has none of these keys, so the labels show the defaults. The colour is checked
  // with the text, since the two are set separately and could disagree.
  for (const Engine::Ref<Engine::Text>& label :
       {settings.onOffSoundText, settings.onOffMusicText, settings.onOffEffectsText, settings.onOffNotifyText}) {
    EXPECT_EQ(label->text, "ON");
    EXPECT_EQ(label->color, settings.switchOnColor);
  }
  EXPECT_FLOAT_EQ(settings.musicVolumeSlider->value(), 1);
  EXPECT_FLOAT_EQ(settings.soundVolumeSlider->value(), 1);
}

TEST(Settings, EachSwitchIsStoredAtOnceAndTheSoundSwitchesMuteTheirSource) {
  struct Case {
    const char* row;
    const char* key;
    // Pointers to members let one loop handle the four switches: each row names its label and,
    // where there is one, the audio source it mutes, and both are looked up on the live objects.
    Engine::Ref<Engine::Text> SettingUI::*label;
    Engine::Ref<Engine::AudioSource> AudioSystem::*source;  // null for the switches without a source
  };
  const Case cases[] = {{"Sound", "IsSoundOn", &SettingUI::onOffSoundText, &AudioSystem::sounds},
                        {"Music", "IsMusicOn", &SettingUI::onOffMusicText, &AudioSystem::music},
                        {"Effects", "UseParticles", &SettingUI::onOffEffectsText, nullptr},
                        {"Notify", "UseNotify", &SettingUI::onOffNotifyText, nullptr}};
  MenuRun run;
  SettingUI& settings = Settings(run);
  for (const Case& c : cases) {
    // The button sits on the row that holds the label, so it is reached through the label's
    // parent.
    Engine::Button& toggle = *(settings.*c.label)->transform().parent()->gameObject().GetComponent<Engine::Button>();
    // Off comes first because the switches start on. The second click turns each back on, which
    // leaves the sources unmuted for the next row.
    for (const bool on : {false, true}) {
      toggle.Click();
      EXPECT_EQ(Engine::LocalStore::GetInt(c.key), on ? 1 : 0) << c.row;
      EXPECT_EQ((settings.*c.label)->text, on ? "ON" : "OFF") << c.row;
      EXPECT_EQ((settings.*c.label)->color, on ? settings.switchOnColor : settings.switchOffColor) << c.row;
      if (c.source) {
        EXPECT_EQ((AudioSystem::Instance->*c.source)->mute(), !on) << c.row;
      }
    }
  }
}

TEST(Settings, MusicStoredOffIsMutedAndShownOffWhenTheSettingsOpen) {
  MenuRun run;
  // Written after the menu is up and before the settings open, so opening them has to read the
  // store anew. The effects source is checked below to show that only the music is affected.
  Engine::LocalStore::SetInt("IsMusicOn", 0);
  SettingUI& settings = Settings(run);
  EXPECT_EQ(settings.onOffMusicText->text, "OFF");
  EXPECT_EQ(settings.onOffMusicText->color, settings.switchOffColor);
  EXPECT_TRUE(AudioSystem::Instance->music->mute());
  EXPECT_FALSE(AudioSystem::Instance->sounds->mute());
  EXPECT_EQ(settings.onOffSoundText->text, "ON");
}

// The sliders follow loudness: the sources play at AudioSystem::Loudness of the slider's value.
TEST(Settings, TheVolumeSlidersSetTheSourcesAndAreKeptUnderTheirOwnKeys) {
  MenuRun run;
  SettingUI& settings = Settings(run);
  // Two different values, so that a slider wired to the other's source or key would be noticed.
  settings.musicVolumeSlider->SetValue(0.25f);
  settings.soundVolumeSlider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(AudioSystem::Instance->music->volume(), AudioSystem::Loudness(0.25f));
  EXPECT_FLOAT_EQ(AudioSystem::Instance->sounds->volume(), AudioSystem::Loudness(0.6f));
  EXPECT_FLOAT_EQ(Engine::LocalStore::GetFloat("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(Engine::LocalStore::GetFloat("SoundVolume"), 0.6f);
  // The 7 is a fallback that the game would not store. Getting it back proves the key is still
  // absent, so moving a slider did not write the switch.
  EXPECT_EQ(Engine::LocalStore::GetInt("IsMusicOn", 7), 7) << "the switches keep their own keys";

  // A player drags the effects volume to a quarter of its bar.
  Engine::UiPointer pointer;
  const Engine::RectTransform& bar = *settings.soundVolumeSlider->GetComponent<Engine::RectTransform>();
  const Engine::Rect area = bar.CanvasRect();
  const float scale = bar.canvas()->scaleFactor();
  // Pressed at the middle and moved to a quarter before release, so the final value must come from
  // following the drag and not from the first press. Positions are scaled from canvas units to
  // screen pixels.
  pointer.PointerDown(Engine::Vector2{area.x + area.width / 2, area.center().y} * scale);
  pointer.PointerMove(Engine::Vector2{area.x + area.width / 4, area.center().y} * scale);
  pointer.PointerUp(Engine::Vector2{area.x + area.width / 4, area.center().y} * scale);
  // A hundredth of tolerance, since a pointer position need not land on exactly 0.25. The label
  // rounds to whole percent.
  EXPECT_NEAR(Engine::LocalStore::GetFloat("SoundVolume"), 0.25f, 0.01f);
  EXPECT_NEAR(AudioSystem::Instance->sounds->volume(), AudioSystem::Loudness(0.25f), 0.01f);
  EXPECT_EQ(settings.soundVolumeText->text, "25%");
  EXPECT_EQ(settings.musicVolumeText->text, "25%");
  const Engine::Rect knob = settings.soundVolumeSlider->handleRect()->CanvasRect();
  EXPECT_NEAR(knob.center().x, area.x + area.width / 4, 1) << "the handle stands at the value";

  Engine::LocalStore::SetFloat("MusicVolume", 3);  // out of range: read as the nearest end
  EXPECT_FLOAT_EQ(SaveSystem::musicVolume(), 1);
  // Below the range, so the lower end is the nearest: -1 reads as 0, just as 3 reads as 1 above.
  Engine::LocalStore::SetFloat("SoundVolume", -1);
  EXPECT_FLOAT_EQ(SaveSystem::soundVolume(), 0);
  // A whole number under a key that is read as a fraction. It must count as a stored 0, silence,
  // and not as a missing value, which would bring back full volume.
  Engine::LocalStore::SetInt("MusicVolume", 0);  // as `store set MusicVolume 0` once stored it
  EXPECT_FLOAT_EQ(SaveSystem::musicVolume(), 0);
}

}  // namespace
}  // namespace Valdrenn::Testing
