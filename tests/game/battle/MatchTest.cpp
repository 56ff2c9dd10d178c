/*
 * Brings battles to an end and checks what follows: clock, result panel, sounds, rewards, saved
 * record, reported events and the next scene. An end is reached by letting the clock run out, by
 * calling the match directly, or by dealing a tower exactly its current health, after which the
 * results can be read without stepping a frame. RealScenesBattle replaces BattleRun where the
 * loading between scenes is itself under test. The layout and bubble tests instead look at how a
 * battle is set up and at its early course, over several random seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random/Random.h"
#include "game/app/LoadSceneManager.h"
#include "game/app/Panel.h"
#include "game/scenes/Scenes.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

// Coarse frames for battles that run their whole course; the clock counts whole seconds either way.
constexpr double LONG_FRAME = 1.0 / 20.0;

bool CompleteShown(BattleRun& run) { return run.Hud()._completePopup->gameObject().activeSelf(); }
bool LoseShown(BattleRun& run) { return run.Hud()._losePopup->gameObject().activeSelf(); }

TEST(MatchClock, NothingHappeningLastsRegularAndExtraTimeThenTheTowersDecide) {
  struct Case {
    int playerDamage;
    int botDamage;
    bool won;
  };
  // Equal damage counts as a win for the player, and a single point decides otherwise: 250 taken
  // against 249 dealt is a defeat.
  const Case cases[] = {{0, 0, true}, {100, 0, false}, {0, 100, true}, {250, 249, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.playerDamage) + " against " + std::to_string(test.botDamage));
    BattleRun run;
    run.Bot().gameObject().SetActive(false);  // the bot's side stands still, its tower stays in the battle
    run.Army().tower->TakeDamage(test.playerDamage);
    run.Bot().tower->TakeDamage(test.botDamage);
    const int gold = SaveSystem::Gold();

    run.StepUntil(179.9f, LONG_FRAME);
    EXPECT_FALSE(run.Match().isExtraTime());
    // After 179.9 s the clock has counted 179 of its 180 whole seconds, so 1 is left.
    EXPECT_EQ(run.Match().timer(), 1);
    // Aiming a little past 180 makes sure that a frame lands beyond the boundary, whatever
    // rounding the summed frame times carry.
    run.StepUntil(180.01f, LONG_FRAME);
    EXPECT_TRUE(run.Match().isExtraTime());
    EXPECT_EQ(run.Match().timer(), 120);
    run.StepUntil(299.9f, LONG_FRAME);
    EXPECT_EQ(Engine::Time::timeScale(), 1) << "the battle goes on until extra time is over";

    // The wait does not reach 301: StepUntil gives up once time stands still, so BattleTime stays
    // near 180 + 120 = 300, within two frames of 0.05 s.
    run.StepUntil(301, LONG_FRAME);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_NEAR(run.BattleTime(), 300, 2 * LONG_FRAME);
    EXPECT_EQ(run.Match().timer(), 0) << "the clock has run out";
    EXPECT_EQ(run.Hud()._timerText->text, "0:00");
    EXPECT_EQ(CompleteShown(run), test.won);
    EXPECT_EQ(LoseShown(run), !test.won);
    EXPECT_EQ(SaveSystem::Gold() > gold, test.won);
    EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{test.won ? "match_making_win" : "match_making_lose"});
  }
}

TEST(MatchClock, ATowerFallingInExtraTimeEndsTheBattleAtOnceAndOnlyOnce) {
  BattleRun run;
  run.Bot().gameObject().SetActive(false);
  // 200 s lies inside extra time, which runs from 180 to 300. With the bot's object inactive until
  // then, the battle gets there undisturbed.
  run.StepUntil(200, LONG_FRAME);
  ASSERT_TRUE(run.Match().isExtraTime());
  run.Bot().gameObject().SetActive(true);
  const int rating = SaveSystem::Rating();

  run.Bot().tower->TakeDamage(run.Bot().tower->CurrentHealth());
  // A second end in the same frame, as when the clock runs out while the tower falls, is ignored.
  run.Match().Defeat();
  // The two extra calls would leave different traces. A second win would pay again, giving rating
  // + 20, while a defeat at this player's rating of 0 costs nothing and would show only in the
  // lose panel, the sounds and the events.
  run.Match().Complete();

  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_TRUE(CompleteShown(run));
  EXPECT_FALSE(LoseShown(run));
  EXPECT_EQ(SaveSystem::Rating(), rating + 10) << "paid once";
  EXPECT_EQ(run.Hud()._rewardExperienceText->text, "+10");
  EXPECT_EQ(run.Hud()._rewardRatingText->text, "+10");
  EXPECT_EQ(run.Hud()._completeNewRatingText->text, std::to_string(rating + 10));
  EXPECT_EQ(BattleRun::Plays("tower_fall"), 1);
  EXPECT_EQ(BattleRun::Plays("win"), 0) << "the fall is heard first";
  // The cast drops a part of a frame and the 1 makes up for it: a delay of 0.75 s, for instance,
  // gives 45 + 1 = 46 frames. StepSeconds would not do here, since it steps no frame while time is
  // stopped.
  run.Step(static_cast<int>(run.Match()._resultSoundDelay * 60) + 1);  // real time: game time stands still
  EXPECT_EQ(BattleRun::Plays("win"), 1);
  EXPECT_EQ(BattleRun::Plays("loss"), 0);
  EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{"match_making_win"});
}

// A tower's hit is heard, from the tower's side of the view, at most once a quarter of a second; its killing blow
// is heard as its fall.
TEST(MatchSounds, ATowerHitIsHeardFromItsSideAndNotMoreOftenThanItsGap) {
  BattleRun run;
  run.Bot().gameObject().SetActive(false);
  struct Side {
    Gameplay::DamageableObject& tower;
    bool right;
  };
  // The first side is the player's tower, expected at a pan of zero or less, the second the bot's,
  // expected above zero. The recording is cleared for each, so the counts start afresh.
  for (const Side side : {Side{*run.Army().tower, false}, Side{*run.Bot().tower, true}}) {
    Engine::Audio::recording().Clear();
    for (int blow = 0; blow < 3; ++blow) side.tower.TakeDamage(1);
    EXPECT_EQ(BattleRun::Plays("tower_hit"), 1);
    const float pan = Engine::Audio::recording().plays().at(0).pan;
    EXPECT_EQ(pan > 0, side.right) << pan;
    run.StepSeconds(Gameplay::Towers::Tower::HIT_SOUND_GAP / 2);
    side.tower.TakeDamage(1);
    EXPECT_EQ(BattleRun::Plays("tower_hit"), 1);
    // A full gap plus 0.02 s has now passed since the blow that was heard. The silent blow halfway
    // must not restart the gap: if it did, only half a gap and 0.02 s would have passed and this
    // next blow would be silent too.
    run.StepSeconds(Gameplay::Towers::Tower::HIT_SOUND_GAP / 2 + 0.02f);
    side.tower.TakeDamage(1);
    EXPECT_EQ(BattleRun::Plays("tower_hit"), 2);
  }
  // Waiting well beyond the gap rules it out as the reason for silence: the missing tower_hit
  // below is then due to the fall taking its place.
  run.StepSeconds(1);
  Engine::Audio::recording().Clear();
  run.Bot().tower->TakeDamage(run.Bot().tower->CurrentHealth());
  EXPECT_EQ(BattleRun::Plays("tower_hit"), 0);
  EXPECT_EQ(BattleRun::Plays("tower_fall"), 1);
}

// Once a battle has ended only its result is heard: not the fighters, not a switch of mode or a press under the
// result panel. The next scene's music lets the effects play again.
TEST(MatchSounds, AfterTheEndOnlyTheResultsSoundIsHeard) {
  BattleRun run;
  run.Army().ActivateAttackMode();
  // Thirty seconds of hiring, going round deck slots 0 to 3, puts fighters in the field that could
  // still be heard after the end; the assertion below confirms that they are there.
  for (int second = 0; second < 30; ++second) {
    run.Army().AddToSpawnQueue(second % 4);
    run.StepSeconds(1);
  }
  ASSERT_GT(BattleRun::UnitsInField(run.Army()), 0);
  Engine::Audio::recording().Clear();
  run.Match().Defeat();
  for (int second = 0; second < 3; ++second) {
    run.Army().ActivateTowerMode();
    run.Army().ActivateDefenseMode();
    run.Army().AddToSpawnQueue(0);
    run.Hud().HighlightManaBar();
    run.Hud().PlayButtonClickSound();
    // Frames are counted instead of seconds because game time has stopped, and StepSeconds would
    // return at once.
    run.Step(60);
  }
  std::vector<std::string> effects;
  for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) {
    // Music goes through another source, so matching the source's id leaves just the effects.
    if (play.source == AudioSystem::Instance->sounds->id()) effects.push_back(play.clip.name);
  }
  EXPECT_EQ(effects, std::vector<std::string>{"loss"});

  AudioSystem::Instance->StartMenu();
  run.Hud().PlayButtonClickSound();
  // The recording has not been cleared since before the defeat, so a count of 1 also shows that
  // the three presses under the result panel made no sound.
  EXPECT_EQ(BattleRun::Plays("click"), 1);
}

TEST(MatchRewards, ADefeatCostsRatingByBandAndTheLosePanelShowsTheLossWithItsSignAndTheRatingLeft) {
  struct Case {
    int rating;
    int loss;
  };
  // The rows sit on the edges of the bands. Below 500 they fit one point for each full 50 (499
  // gives 9), then a flat 10 up to 1099, then one point for each full 100 (1100 gives 11, 2000
  // gives 20).
  const Case cases[] = {{0, 0},    {49, 0},    {50, 1},    {499, 9},   {500, 10},
                        {501, 10}, {1000, 10}, {1099, 10}, {1100, 11}, {2000, 20}};
  for (const Case& test : cases) {
    SCOPED_TRACE("rating " + std::to_string(test.rating));
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, test.rating));
    const int gold = SaveSystem::Gold();
    run.Army().tower->TakeDamage(run.Army().tower->CurrentHealth());

    EXPECT_EQ(SaveSystem::Rating(), test.rating - test.loss);
    EXPECT_EQ(SaveSystem::Gold(), gold);
    EXPECT_TRUE(LoseShown(run));
    // A loss of zero is shown as a plain 0, without the minus sign.
    EXPECT_EQ(run.Hud()._loseRatingText->text, test.loss > 0 ? "-" + std::to_string(test.loss) : "0");
    EXPECT_EQ(run.Hud()._loseNewRatingText->text, std::to_string(test.rating - test.loss));
    EXPECT_EQ(Engine::Time::timeScale(), 0);
  }
}

TEST(MatchRewards, AWinPaysEightToElevenGold) {
  std::set<int> rewards;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    BattleRun run;
    // Seeded after the battle is built and right before the tower falls, so that no draw made
    // during set-up or the first frame comes between the seed and the reward.
    Engine::Random::InitState(seed);
    const int gold = SaveSystem::Gold();
    run.Bot().tower->TakeDamage(run.Bot().tower->CurrentHealth());
    const int reward = SaveSystem::Gold() - gold;
    EXPECT_EQ(run.Hud()._rewardGoldText->text, "+" + std::to_string(reward));
    rewards.insert(reward);
  }
  // Comparing whole sets checks two things: no reward falls outside 8 to 11, and the 24 seeds
  // between them reach all four amounts.
  EXPECT_EQ(rewards, (std::set<int>{8, 9, 10, 11}));
}

TEST(MatchStages, TutorialBattlesMoveTheStageOnWhicheverWayTheyEnd) {
  using Stage = SaveSystem::TutorialStage;
  struct Case {
    Stage stage;
    bool won;
    Stage next;
    const char* event;
  };
  // A tutorial defeat moves the stage on just as a win does; the outcome shows only in the ending
  // of the event's name. A player at Finish stays there and gets the ordinary match event.
  const Case cases[] = {
      {Stage::AttackTutorial, true, Stage::DefenseTutorial, "tutorial_AttackTutorial_complete"},
      {Stage::AttackTutorial, false, Stage::DefenseTutorial, "tutorial_AttackTutorial_lose"},
      {Stage::DefenseTutorial, true, Stage::ChestOpening, "tutorial_DefenseTutorial_complete"},
      {Stage::DefenseTutorial, false, Stage::ChestOpening, "tutorial_DefenseTutorial_lose"},
      {Stage::Finish, true, Stage::Finish, "match_making_win"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.event);
    BattleRun run(static_cast<int>(test.stage));
    Gameplay::DamageableObject& loser = test.won ? *run.Bot().tower : *run.Army().tower;
    loser.TakeDamage(loser.CurrentHealth());

    EXPECT_EQ(SaveSystem::tutorialStage(), test.next);
    EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{test.event});
  }
}

// The game's own scenes and scene loader, in the battle of a returning player at `stage`.
class RealScenesBattle : public GameRun {
 public:
  // Scenes and the stored player must be in place before Boot, which starts the game from them.
  // The checks are EXPECT and not ASSERT because GoogleTest's fatal assertions return from the
  // function, which a constructor does not allow.
  explicit RealScenesBattle(int stage) {
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
    StoreReturningPlayer(stage, BattleRun::Player());
    Boot();
    // Start-up may already have led to the battle. If not, its own load has to finish before the
    // battle is asked for.
    if (ActiveScene() != Scenes::BATTLE_SCENE) {
      EXPECT_TRUE(LoadFinished());
      LoadSceneManager::Instance->LoadLevelScene();
    }
    EXPECT_TRUE(LoadFinished());
    EXPECT_EQ(ActiveScene(), Scenes::BATTLE_SCENE);
  }

  // Steps until the scene loader has finished, for at most 20 s.
  bool LoadFinished() {
    // The limit of 20 * 60 = 1200 frames turns a load that hangs into a false result instead of an
    // endless loop.
    for (int frame = 0; frame < 20 * 60 && !LoadSceneManager::Instance->isCompleteLoading; ++frame) StepFrames(1);
    return LoadSceneManager::Instance->isCompleteLoading;
  }
};

TEST(MatchStages, TheEndButtonLeadsToTheNextTutorialBattleOrTheMenu) {
  constexpr int MENU = Scenes::MENU_SCENE;
  constexpr int BATTLE = Scenes::BATTLE_SCENE;
  struct Case {
    int stage;
    bool won;
    int next;
  };
  // The outcome matters only at stage 1: a win there leads to the menu, a defeat to another
  // battle.
  const Case cases[] = {{0, true, BATTLE}, {0, false, BATTLE}, {1, true, MENU},
                        {1, false, BATTLE}, {2, true, MENU},    {2, false, MENU}};
  for (const Case& test : cases) {
    SCOPED_TRACE("stage " + std::to_string(test.stage) + (test.won ? ", won" : ", lost"));
    RealScenesBattle run(test.stage);
    Levels::LevelManager& match = *Levels::LevelManager::Instance;
    Gameplay::DamageableObject& loser =
        *(test.won ? Gameplay::Towers::EnemyArmy::Instance->tower : Gameplay::Towers::PlayerArmy::Instance->tower);
    loser.TakeDamage(loser.CurrentHealth());
    int battlesBuilt = 0;
    // Replacing the builder after the first battle is up means that only later builds are counted.
    // The count is needed because going from battle to battle leaves ActiveScene unchanged, so
    // that check alone would pass even if nothing were loaded.
    run.runtime.scenes().Register(BATTLE, "Battle", [&battlesBuilt] { ++battlesBuilt; });

    (test.won ? match._completeButton : match._defeatButton)->Click();
    EXPECT_TRUE(run.LoadFinished());

    EXPECT_EQ(run.ActiveScene(), test.next);
    EXPECT_EQ(battlesBuilt, test.next == BATTLE ? 1 : 0);
  }
}

TEST(MatchLayout, TheTutorialStageSetsTheArenaAndTheButtonsShown) {
  struct Case {
    int stage;
    float minLength;
    float maxLength;
    std::vector<bool> shown;  // the four card buttons, then Tower, Defense, Attack
    bool firstCardInteractable;
  };
  // Equal limits stand for a fixed arena length, as in both tutorials; a normal battle may have
  // any length from 21 to 32. At stage 1 the first card is shown but cannot be pressed.
  const Case cases[] = {{0, 24, 24, {true, false, false, false, false, false, true}, true},
                        {1, 21.5f, 21.5f, {true, true, false, false, true, true, true}, false},
                        {2, 21, 32, {true, true, true, true, true, true, true}, true}};
  for (const Case& test : cases) {
    SCOPED_TRACE("stage " + std::to_string(test.stage));
    BattleRun run(test.stage);
    EXPECT_GE(run.Match().ArenaLength(), test.minLength);
    EXPECT_LE(run.Match().ArenaLength(), test.maxLength);
    EXPECT_EQ(run.Bot().transform().position().x, run.Match().ArenaLength()) << "the bot's tower at the far end";
    for (std::size_t i = 0; i < test.shown.size(); ++i) {
      EXPECT_EQ(run.Match()._buttons[i]->gameObject().activeSelf(), test.shown[i]) << "button " << i;
    }
    EXPECT_EQ(run.Match()._buttons[0]->interactable, test.firstCardInteractable);
  }
}

TEST(MatchLayout, ANormalBattleDrawsOneVariantForBackgroundAndForeground) {
  std::set<std::size_t> drawn;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    // The seed goes in through the table change, which runs just before the scene is built.
    // Setting it after the constructor would be too late for the choice of variant.
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(),
                  [seed](MainSettings&) { Engine::Random::InitState(seed); });
    const Levels::LevelManager& match = run.Match();
    // The variants differ in their first part, the sky.
    const auto variantOf = [](const Levels::Sprite& shown, const std::vector<Levels::Sprite>& variants) {
      // With no match the search ends at variants.size(), which the ASSERT_LT below catches before
      // the index is used.
      std::size_t k = 0;
      while (k < variants.size() && !(variants[k].front().color == shown.front().color)) ++k;
      return k;
    };
    const std::size_t background = variantOf(match._background.front()->parts, match._backgroundVariants);
    ASSERT_LT(background, match._backgroundVariants.size());
    EXPECT_EQ(variantOf(match._foreground.front()->parts, match._foregroundVariants), background);
    drawn.insert(background);
  }
  EXPECT_GT(drawn.size(), 1u);
}

TEST(MatchBubbles, TheFirstBubbleComesBetweenThirteenAndTwentySevenSecondsOverTheArena) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(),
                  [seed](MainSettings&) { Engine::Random::InitState(seed); });
    const std::string tag = run.Match()._manaBubble->name;
    Engine::GameObject* bubble = nullptr;
    // Single frames make BattleTime the moment of appearance to within a frame, and the limit of
    // 30 s lies past the latest expected time of 27 s.
    while (!bubble && run.BattleTime() < 30) {
      run.Step(1);
      bubble = Engine::World::Current().Find(tag);
    }
    ASSERT_NE(bubble, nullptr);
    EXPECT_GE(run.BattleTime(), 13);
    EXPECT_LE(run.BattleTime(), 27 + 1 / 30.0f);
    const Engine::Vector3 at = bubble->transform().position();
    EXPECT_GE(at.x, 4);
    // The bubble keeps 4 from both ends: in the shortest normal arena, 21 long, x runs from 4 to
    // 17.
    EXPECT_LE(at.x, run.Match().ArenaLength() - 4);
    EXPECT_GE(at.y, 2);
    EXPECT_LE(at.y, 3.7f);
  }
}

// The player's record: every battle's end counts once, a win also as a win, and the best rating follows a rise.
TEST(MatchRecord, EachEndCountsOnceInThePlayersRecord) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 300));
    // The cast gives both branches of the conditional the common type Army&, which the two
    // different army classes would not have by themselves.
    Gameplay::Towers::Army& loser = won ? static_cast<Gameplay::Towers::Army&>(run.Bot()) : run.Army();
    loser.tower->TakeDamage(loser.tower->CurrentHealth());
    run.Match().Complete();  // a second end in the same frame counts nothing
    run.Step(3);
    EXPECT_EQ(SaveSystem::BattlesCount(), 1);
    EXPECT_EQ(SaveSystem::WinsCount(), won ? 1 : 0);
    // A win lifts 300 by 10 to a new best of 310; a defeat lowers the rating but must leave the
    // best at 300.
    EXPECT_EQ(SaveSystem::BestRating(), won ? 310 : 300);
    EXPECT_EQ(run.Read(run.ProfilePath("battlesCount")), 1);
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
