// A player's session as the player hears it: the game's own scenes on the manual clock, mixed by the Mixer frame by
// frame, as SDL's device would take it. The same session is played three times, with both switches on, with the
// effects off and with the music off; the game's logic is the same with sound off, so the three line up sample for
// sample and each part of the mix can be measured apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Screen.h"
#include "engine/render/KeyBinding.h"
#include "frontend/sound/Mixer.h"
#include "frontend/sound/SoundCatalog.h"
#include "frontend/sound/Synthesizer.h"
#include "game/app/AudioSystem.h"
#include "game/content/ContentFolder.h"
#include "game/menu/ChestOpening.h"
#include "game/menu/ChestOpeningMotion.h"
#include "tests/frontend/sound/Levels.h"
#include "tests/game/menu/MenuTesting.h"

namespace Valdrenn::Testing {
namespace {

using Frontend::Mixer;
using Frontend::Testing::FramesOf;
using Frontend::Testing::PeakDb;
using Frontend::Testing::RmsDb;
using Frontend::Testing::Stereo;

constexpr double FRAME = 1.0 / 60;
constexpr std::size_t FRAME_SAMPLES = 735;  // 44100 / 60

// Every clip of the catalogue, synthesized once for all the sessions.
const std::vector<Frontend::SoundRecipe>& Recipes() {
  static const std::vector<Frontend::SoundRecipe> recipes =
      Frontend::ReadSoundCatalog(Content::ContentFolder() / "sounds.json");
  return recipes;
}
const std::map<std::string, Stereo>& Sounds() {
  static const std::map<std::string, Stereo> sounds = [] {
    std::map<std::string, Stereo> made;
    for (const Frontend::SoundRecipe& recipe : Recipes()) made[recipe.name] = Frontend::Synthesize(recipe, 44100);
    return made;
  }();
  return sounds;
}

// The mixer as the game's backend, noting where in the mix each effect began.
class Capture final : public Engine::AudioBackend {
 public:
  struct Start {
    std::string clip;
    std::size_t frame;
  };

  Capture() {
    for (const auto& [name, samples] : Sounds()) _mixer.SetSamples(name, samples);
    Engine::Audio::SetBackend(this);
  }
  ~Capture() override { Engine::Audio::SetBackend(nullptr); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  void Play(const Engine::AudioPlay& play) override {
    if (AudioSystem::Instance && play.source == AudioSystem::Instance->sounds->id()) {
      starts.push_back({play.clip.name, Frames()});
    }
    _mixer.Play(play);
  }
  void Stop(Engine::AudioSourceId source) override { _mixer.Stop(source); }
  void SetMix(Engine::AudioSourceId source, float volume, bool muted) override { _mixer.SetMix(source, volume, muted); }
  void RenderFrame() {
    heard.resize(heard.size() + 2 * FRAME_SAMPLES);
    _mixer.Render(heard.data() + heard.size() - 2 * FRAME_SAMPLES, FRAME_SAMPLES);
  }
  std::size_t Frames() const { return heard.size() / 2; }

  Stereo heard;
  std::vector<Start> starts;  // the effects, in the order played

 private:
  Mixer _mixer{Recipes()};
};

// What the session measures: where each part of it began and ended, in frames of the mix.
struct Marks {
  std::size_t menu = 0, menuAway = 0, menuBack = 0, battle = 0, battleAway = 0, battleBack = 0, end = 0;
};

// A returning player past the tutorial: in the menu a few popups, a chest, the window away and back; then a battle,
// a card pressed every second in turn in Attack mode, the window away and back in the middle of the fight.
class Session : public GameRun {
 public:
  Session(bool soundsOn, bool musicOn) {
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
    StoreReturningPlayer(MenuRun::FINISHED, MenuRun::Player());
    SaveSystem::SetIsSoundsOn(soundsOn);
    SaveSystem::SetIsMusicOn(musicOn);
    runtime.scenes().LoadScene(0);
    StepUntil([this] { return ActiveScene() == Scenes::MENU_SCENE && LoadSceneManager::Instance->isCompleteLoading; });
    marks.menu = capture.Frames();
    Menu();
    MenuRun::ButtonNamed("Battle").Click();
    StepUntil(
        [this] { return ActiveScene() == Scenes::BATTLE_SCENE && LoadSceneManager::Instance->isCompleteLoading; });
    marks.battle = capture.Frames();
    Battle();
    marks.end = capture.Frames();
  }
  ~Session() { Engine::Screen::SetFocused(true); }

  Capture capture;
  Marks marks;

 private:
  void Step(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      StepFrames(1);
      capture.RenderFrame();
    }
  }
  void StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 30 * 60 && !done(); ++frame) Step(FRAME);
    ASSERT_TRUE(done()) << "the session did not get there";
  }
  void Away(double seconds, std::size_t& away, std::size_t& back) {
    Engine::Screen::SetFocused(false);
    away = capture.Frames();
    Step(seconds);
    Engine::Screen::SetFocused(true);
    back = capture.Frames();
  }
  void Menu() {
    Step(2);
    for (const char* popup : {"SettingsButton", "Collection", "Shop"}) {
      MenuRun::ButtonNamed(popup).Click();
      Step(0.8);
      Engine::KeyBinding::Press("Escape");
      Step(0.8);
    }
    Menu::Menu::Instance->OpenChest(MainSettings::ChestType::Gold);
    Step(0.6);
    MenuRun::ButtonNamed("ChestPopup").Click();
    Step(Menu::ChestOpeningReveal::SHAKE_SECONDS + 0.6);
    while (Menu::Menu::Instance->_chestOpening->activeSelf() &&
           !Menu::Menu::Instance->_chestOpening->GetComponent<Menu::ChestOpening>()->_finishPopup->activeSelf()) {
      MenuRun::ButtonNamed("CardsPopup").Click();
      Step(0.7);
    }
    MenuRun::ButtonNamed("Collect").Click();
    Step(1.5);
    Away(2, marks.menuAway, marks.menuBack);
    Step(1.5);
  }
  void Battle() {
    Engine::KeyBinding::Press("A");
    for (int second = 0; second < 90; ++second) {
      Engine::KeyBinding::Press(std::to_string(second % 4 + 1));
      Step(1);
      if (second == 45) Away(2, marks.battleAway, marks.battleBack);
    }
  }
};

// What a session gave: the mix, the effects' starts and the marks.
struct Heard {
  Stereo heard;
  std::vector<Capture::Start> starts;
  Marks marks;
};

// One session at a time: the long-lived components exist once.
Heard Play(bool soundsOn, bool musicOn) {
  Session session(soundsOn, musicOn);
  return {std::move(session.capture.heard), std::move(session.capture.starts), session.marks};
}

// The three sessions, played once for all the tests; kept in $VALDRENN_CAPTURE_DIR when it is set (raw 16-bit
// stereo at 44.1 kHz), to be listened to, with the times the effects began.
struct Captures {
  Heard full = Play(true, true), music = Play(false, true), effects = Play(true, false);

  Captures() {
    const char* folder = std::getenv("VALDRENN_CAPTURE_DIR");
    if (!folder) return;
    for (const auto& [name, session] :
         {std::pair<const char*, const Heard*>{"session", &full}, {"music", &music}, {"effects", &effects}}) {
      std::ofstream out(std::filesystem::path(folder) / (std::string(name) + ".raw"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(session->heard.data()),
                static_cast<std::streamsize>(session->heard.size() * 2));
    }
    std::ofstream starts(std::filesystem::path(folder) / "session.effects.txt");  // "seconds clip", a line each
    for (const Capture::Start& start : full.starts) {
      starts << static_cast<double>(start.frame) / 44100 << " " << start.clip << "\n";
    }
  }
};
const Captures& Sessions() {
  static const Captures captures;
  return captures;
}

TEST(GameCapture, TheThreeSessionsLineUp) {
  const Captures& c = Sessions();
  EXPECT_EQ(c.full.heard.size(), c.music.heard.size());
  EXPECT_EQ(c.full.heard.size(), c.effects.heard.size());
  EXPECT_EQ(c.full.marks.battle, c.music.marks.battle);
  ASSERT_EQ(c.full.starts.size(), c.effects.starts.size());
  EXPECT_GT(c.full.marks.end - c.full.marks.battle, FramesOf(80)) << "the battle lasts";
}

// The music is mixed as it is alone, under every click, reveal and blow of the session, and the sum stays under full
// scale: what the player hears is exactly the music plus the effects.
TEST(GameCapture, TheMusicKeepsItsLevelUnderEveryEffectAndNothingClips) {
  const Captures& c = Sessions();
  int largest = 0;
  std::size_t at = 0;
  const Stereo& full = c.full.heard;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const int remainder = std::abs(full[i] - c.music.heard[i] - c.effects.heard[i]);
    if (remainder > largest) {
      largest = remainder;
      at = i / 2;
    }
  }
  EXPECT_LE(largest, 2) << "at " << static_cast<double>(at) / 44100 << " s";
  EXPECT_LT(PeakDb(full), Frontend::Testing::Db(Mixer::OUTPUT_CEILING) + 0.01);
  EXPECT_GT(PeakDb(c.effects.heard, c.full.marks.battle), Frontend::Testing::Db(Mixer::EFFECTS_CEILING) - 3)
      << "the fight gets crowded";
}

// Each effect of the session peaks at least 6 dB above the music's RMS around it (four seconds), with both at full
// volume; and the session has had each kind the player must hear.
TEST(GameCapture, EveryEffectIsHeardOverTheMusic) {
  const Captures& c = Sessions();
  std::map<std::string, int> heard;
  for (const Capture::Start& start : c.full.starts) {
    if (start.frame < c.full.marks.menu) continue;
    const std::size_t length = Frontend::Testing::Frames(Sounds().at(start.clip));
    const double peak = PeakDb(c.effects.heard, start.frame, start.frame + length);
    const std::size_t around = FramesOf(2);
    const double music = RmsDb(c.music.heard, start.frame > around ? start.frame - around : 0, start.frame + around);
    EXPECT_GE(peak, music + 6) << start.clip << " at " << static_cast<double>(start.frame) / 44100 << " s";
    ++heard[start.clip];
  }
  for (const char* clip : {"click", "click_soft", "chest_open", "coins", "card_reveal", "gift", "collect", "spawn",
                           "mode_attack", "tower_hit"}) {
    EXPECT_GT(heard[clip], 0) << clip;
  }
  int blows = 0, deaths = 0;
  for (const char* clip : {"sword_hit", "spear_hit", "axe_hit", "punch", "arrow_shot", "magic_cast"}) {
    blows += heard[clip];
  }
  for (const char* clip : {"death_small", "death_big"}) deaths += heard[clip];
  EXPECT_GT(blows, 20);
  EXPECT_GT(deaths, 3);
}

// With the window away the game falls silent within a tenth of a second, in the menu as in a battle (which pauses),
// and its music is heard again as soon as the window is back.
TEST(GameCapture, AwayFromTheWindowTheGameFallsSilentWithinATenthOfASecond) {
  const Heard& full = Sessions().full;
  const Heard& music = Sessions().music;
  for (const auto& [away, back] :
       {std::pair{full.marks.menuAway, full.marks.menuBack}, std::pair{full.marks.battleAway, full.marks.battleBack}}) {
    SCOPED_TRACE(away == full.marks.menuAway ? "in the menu" : "in a battle");
    EXPECT_GT(RmsDb(full.heard, away - FramesOf(0.5), away), -40) << "heard before";
    EXPECT_EQ(PeakDb(full.heard, away + FramesOf(0.1), back), Frontend::Testing::SILENCE_DB);
    EXPECT_GT(RmsDb(music.heard, back + FramesOf(0.1), back + FramesOf(0.6)), -40) << "the music again";
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
