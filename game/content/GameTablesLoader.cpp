/*
 * Turns three JSON files into one GameTables value and rejects content that the rest of the game
 * could not index or calculate with. Values go through ContentValue, which knows its own file and
 * path, so a failed check names the exact member. The first failure throws and ends the load, and
 * since the tables are built in a local value, the caller never receives a half-filled set. Cards
 * are read before the other tables because the arenas are checked against them.
 */
#include "game/content/GameTablesLoader.h"

#include <array>
#include <string_view>

#include "game/content/ContentReader.h"
#include "game/core/MainSettings.h"
#include "game/profile/User.h"

namespace Valdrenn::Content {

namespace {

// The order of the names in these lists matters: AsChoice gives the position of the text, which is
// then cast to the enum. "Gold" is at position 2 here and Card::Rarity::Gold is 2, so a list and
// its enum must change together.
constexpr std::array<std::string_view, 3> RARITIES{"Bronze", "Silver", "Gold"};
constexpr std::array<std::string_view, 5> SPEED_TYPES{"VerySlow", "Slow", "Normal", "Fast", "VeryFast"};
constexpr std::array<std::string_view, 8> UNIT_TYPES{"Range",    "Spam",  "Tank",     "Splash",
                                                     "Assassin", "Rusher", "Guardian", "Priority"};
constexpr std::array<std::string_view, 4> CHEST_TYPES{"Bronze", "Silver", "Gold", "Ostrem"};

// Catalogue cards and minions share one layout but have opposite rules for size and power: above 0
// for the first, exactly 0 for the second.
enum class CardKind { Catalogue, Minion };

UnitStats ReadStats(const ContentValue& value, CardKind kind) {
  UnitStats stats;
  stats.health = value["health"].AsInt();
  stats.damage = value["damage"].AsInt();
  stats.hitSpeed = value["hitSpeed"].AsFloat();
  if (stats.hitSpeed <= 0) value["hitSpeed"].Fail("must be above 0");
  stats._speedType = static_cast<UnitStats::SpeedType>(value["speedType"].AsChoice(SPEED_TYPES));
  stats.manaCost = value["manaCost"].AsInt();
  stats.spawnCooldown = value["spawnCooldown"].AsFloat();
  stats.sizeInArmy = value["sizeInArmy"].AsInt();
  stats.powerCoefficient = value["powerCoefficient"].AsFloat();
  // The range is stated positively and then negated, so a value that is not a number fails as
  // well, since each comparison with it is false.
  if (!(stats.powerCoefficient >= 0 && stats.powerCoefficient <= 1)) value["powerCoefficient"].Fail("must lie in 0 to 1");
  stats.type = static_cast<UnitStats::Type>(value["type"].AsChoice(UNIT_TYPES));
  if (stats.spawnCooldown < 0) value["spawnCooldown"].Fail("must not be negative");
  if (kind == CardKind::Catalogue) {
    if (stats.manaCost <= 0) value["manaCost"].Fail("must be above 0");
    if (stats.sizeInArmy <= 0) value["sizeInArmy"].Fail("must be above 0");
    // The bot hires counters by dividing power by this; a hired card always adds some.
    if (stats.powerCoefficient <= 0) value["powerCoefficient"].Fail("must be above 0 for a catalogue card");
  } else {
    // Summoned fighters take no places and add no power to their army.
    if (stats.sizeInArmy != 0) value["sizeInArmy"].Fail("must be 0 for a minion");
    if (stats.powerCoefficient != 0) value["powerCoefficient"].Fail("must be 0 for a minion");
  }
  return stats;
}

Card ReadCard(const ContentValue& value, CardKind kind) {
  Card card;
  card.templateName = value["template"].AsText();
  card.name = value["name"].AsText();
  card.description = value["description"].AsText();
  card.icon_shop = value["icon_shop"].AsText();
  card.icon = value["icon"].AsText();
  card.rarity = static_cast<Card::Rarity>(value["rarity"].AsChoice(RARITIES));
  card.stats = ReadStats(value["stats"], kind);
  return card;
}

void ReadCards(const ContentValue& file, GameTables& tables) {
  const std::vector<ContentValue> cards = file["cards"].Elements();
  // The upper bound keeps each card's Id - 1 within the profile's card entries; the lower one
  // makes sure that the starter cards exist.
  if (cards.size() < User::STARTER_CARD_COUNT || cards.size() > User::CARD_ENTRY_COUNT) {
    file["cards"].Fail("must hold " + std::to_string(User::STARTER_CARD_COUNT) + " to " +
                       std::to_string(User::CARD_ENTRY_COUNT) + " cards (the profile's card entries)");
  }
  for (const ContentValue& value : cards) {
    Card card = ReadCard(value, CardKind::Catalogue);
    card.Id = value["Id"].AsInt();
    // Counts the cards accepted so far: after two cards the third must have Id 3. This keeps card
    // n at element n - 1, the place where lookups by id expect it.
    const int expected = static_cast<int>(tables.cards.size()) + 1;
    if (card.Id != expected) value["Id"].Fail("expected " + std::to_string(expected) + ": ids run from 1 in order");
    tables.cards.push_back(std::move(card));
  }
  for (const ContentValue& value : file["minions"].Elements()) {
    // An Id is refused and not ignored, since it would suggest that decks or arenas could refer to
    // the minion by it.
    if (value.Has("Id")) value["Id"].Fail("a minion card stands outside the catalogue and has no Id");
    tables.minionCards.push_back(ReadCard(value, CardKind::Minion));
  }
}

Engine::Color ReadColor(const ContentValue& value) {
  const std::optional<Engine::Color> color = Engine::Color::FromHex(value.AsText());
  if (!color) value.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *color;
}

int ReadAtLeast(const ContentValue& value, int minimum) {
  const int read = value.AsInt();
  if (read < minimum) value.Fail("must be at least " + std::to_string(minimum));
  return read;
}

// Reads one entry of at least 1 for each level that can still be upgraded. Entry 0 belongs to
// level 1, and the highest level has no entry because nothing follows it.
std::vector<int> ReadUpgradeTable(const ContentValue& value) {
  std::vector<int> table;
  for (const ContentValue& entry : value.Elements()) table.push_back(ReadAtLeast(entry, 1));
  if (table.size() != MainSettings::MAX_CARD_LEVEL - 1) {
    value.Fail("expected " + std::to_string(MainSettings::MAX_CARD_LEVEL - 1) + " entries, one per level below the highest");
  }
  return table;
}

void ReadTables(const ContentValue& file, GameTables& tables) {
  tables.bronzeCard = file["bronzeCard"].AsText();
  tables.silverCard = file["silverCard"].AsText();
  tables.goldCard = file["goldCard"].AsText();

  for (const ContentValue& value : file["arenas"].Elements()) {
    // The members are filled by position, so this order must follow the declaration of Arena. The
    // empty braces stand for cardsId, which is filled below once the start rating has passed its
    // check.
    GameTables::Arena arena{value["startRating"].AsInt(), {},
                            value["name"].AsText(),       value["sprite"].AsText(),
                            ReadColor(value["sky"]),      ReadColor(value["land"])};
    // ArenaAt takes the last arena reached in list order, so a falling rating would hide a higher
    // arena behind a lower one. Equal ratings pass, and the later arena then wins.
    if (!tables.arenas.empty() && arena.startRating < tables.arenas.back().startRating) {
      value["startRating"].Fail("arenas go in rising start rating");
    }
    for (const ContentValue& id : value["cardsId"].Elements()) {
      arena.cardsId.push_back(id.AsInt());
      // With 40 cards, ids 1 to 40 pass while 0 and 41 fail.
      if (arena.cardsId.back() < 1 || arena.cardsId.back() > static_cast<int>(tables.cards.size())) {
        id.Fail("no card has this id");
      }
    }
    tables.arenas.push_back(std::move(arena));
  }

  const std::vector<ContentValue> chests = file["chests"].Elements();
  // Checked before the loop, so that CHEST_TYPES can be indexed by the number of chests read
  // without running past its end.
  if (chests.size() != CHEST_TYPES.size()) file["chests"].Fail("expected one chest per chest type");
  for (const ContentValue& value : chests) {
    GameTables::Chest chest;
    chest.type = static_cast<GameTables::ChestType>(value["type"].AsChoice(CHEST_TYPES));
    // Each chest must stand at the position of its type: the third has two before it and must be
    // "Gold", which is 2. Together with the count above, this rules out both duplicate and missing
    // types.
    if (static_cast<std::size_t>(chest.type) != tables.chests.size()) {
      value["type"].Fail("expected " + std::string(CHEST_TYPES[tables.chests.size()]) + ": chests go in type order");
    }
    chest.cardTypeCount = ReadAtLeast(value["cardTypeCount"], 1);
    // A negative base would take copies and gold away from the player.
    chest.cardCount = ReadAtLeast(value["cardCount"], 0);
    chest.goldCount = ReadAtLeast(value["goldCount"], 0);
    chest.sprite = value["sprite"].AsText();
    tables.chests.push_back(std::move(chest));
  }

  for (const ContentValue& value : file["prizes"].Elements()) {
    GameTables::Prize prize;
    prize.type = static_cast<GameTables::ChestType>(value["type"].AsChoice(CHEST_TYPES));
    prize.rating = value["rating"].AsInt();
    // Equal ratings are allowed, so several prizes can open at the same rating.
    if (!tables.prizes.empty() && prize.rating < tables.prizes.back().rating) {
      value["rating"].Fail("prizes go in rising rating");
    }
    tables.prizes.push_back(prize);
  }

  const ContentValue free = file["freeChest"];
  tables.freeChest.type = static_cast<GameTables::ChestType>(free["type"].AsChoice(CHEST_TYPES));
  // At least one second, so a chest opened just now always leaves some time to wait.
  tables.freeChest.periodSeconds = ReadAtLeast(free["periodSeconds"], 1);

  tables.CARD_UPGRADE_GOLD_COST = ReadUpgradeTable(file["CARD_UPGRADE_GOLD_COST"]);
  tables.CARD_UPGRADE_CARDS_COUNT = ReadUpgradeTable(file["CARD_UPGRADE_CARDS_COUNT"]);
  tables.newCardDropChance = file["newCardDropChance"].AsFloat();
  if (!(tables.newCardDropChance >= 0 && tables.newCardDropChance <= 1)) {
    file["newCardDropChance"].Fail("must lie in 0 to 1");
  }
}

}  // namespace

GameTables LoadGameTables(const std::filesystem::path& folder) {
  GameTables tables;
  ReadCards(ContentValue::Open(folder / "cards.json"), tables);
  ReadTables(ContentValue::Open(folder / "tables.json"), tables);
  // The value shares ownership of the parsed file, so it stays valid after the temporary it was
  // taken from is gone. It is kept by name so that the check for an empty list can report its
  // path.
  const ContentValue names = ContentValue::Open(folder / "bot_names.json")["botNames"];
  tables.botNames = names.AsTexts();
  if (tables.botNames.empty()) names.Fail("expected at least one name");
  return tables;
}

}  // namespace Valdrenn::Content
