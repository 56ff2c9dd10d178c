#pragma once
#include "engine/ui/Color.h"

// The game's colours, one value per name, for every screen, figure and widget that shows them.
namespace Valdrenn::Palette {

// The two sides: the player's army, towers and marks, and the bot's. A light blue and a dark red, far apart in
// lightness as well as in hue, so the sides stay apart in greyscale and for colour-blind eyes.
inline constexpr Engine::Color PLAYER_BLUE{0.35f, 0.63f, 1};
inline constexpr Engine::Color BOT_RED{0.78f, 0.16f, 0.12f};
// Name plates of the two sides over the battle.
inline constexpr Engine::Color PLAYER_PLATE{0.12f, 0.32f, 0.7f, 0.9f};
inline constexpr Engine::Color BOT_PLATE{0.7f, 0.16f, 0.14f, 0.9f};
// The outlines of the sides' marks: light on the light blue's dark ground, and dark on the dark red's light one.
inline constexpr Engine::Color PLAYER_MARK_OUTLINE{0.95f, 0.97f, 1};
inline constexpr Engine::Color BOT_MARK_OUTLINE{0.12f, 0.05f, 0.05f};
// The health bar over a fighter or a tower: its dark back round the side's fill, and the fill's flash on a hit.
inline constexpr Engine::Color HEALTH_BAR_BACK{0.08f, 0.08f, 0.1f, 0.85f};
inline constexpr Engine::Color HEALTH_FLASH{0.95f, 0.95f, 0.95f};
inline constexpr Engine::Color MANA_BLUE{0.25f, 0.5f, 1};
inline constexpr Engine::Color GOLD{0.98f, 0.8f, 0.25f};
// The gem, one green stone on every counter and price, and the trophies of the rating (won or lost in a battle).
inline constexpr Engine::Color GEM{0.45f, 0.9f, 0.55f};
inline constexpr Engine::Color TROPHY{1, 0.62f, 0.2f};
// The chest opening's backdrop, over everything of the menu.
inline constexpr Engine::Color NIGHT{0.03f, 0.04f, 0.08f};
// What is wrong or missing: a refused name, what an upgrade lacks.
inline constexpr Engine::Color WARNING{1, 0.45f, 0.4f};
// Dark text on light plates, and the figures' eyes and outlines.
inline constexpr Engine::Color INK{0.1f, 0.1f, 0.12f};
// The figures' weapons and skin.
inline constexpr Engine::Color METAL{0.8f, 0.82f, 0.86f};
inline constexpr Engine::Color WOOD{0.55f, 0.37f, 0.2f};
inline constexpr Engine::Color BOWSTRING{0.92f, 0.9f, 0.85f};
inline constexpr Engine::Color CLOTH{0.55f, 0.55f, 0.6f};
inline constexpr Engine::Color SKIN{0.96f, 0.8f, 0.65f};
// What the fighters carry and ride: fire and lightning on the casters' staffs, the glow of runes, the stone of a
// rune tablet, ivory tusks, and the two mounts' coats.
inline constexpr Engine::Color FLAME{1, 0.45f, 0.1f};
inline constexpr Engine::Color FLAME_CORE{1, 0.9f, 0.35f};
inline constexpr Engine::Color LIGHTNING{1, 0.97f, 0.55f};
inline constexpr Engine::Color RUNE_GLOW{0.45f, 0.95f, 1};
inline constexpr Engine::Color TABLET{0.42f, 0.44f, 0.48f};
inline constexpr Engine::Color IVORY{0.97f, 0.94f, 0.84f};
inline constexpr Engine::Color BOAR_HIDE{0.36f, 0.24f, 0.16f};
inline constexpr Engine::Color HORSE_COAT{0.93f, 0.91f, 0.88f};

// What the screens' controls share. Buttons: one that goes on (confirm, upgrade, continue, resume, a notice's
// button), one that takes what it shows (a shop tile's price, a trophy-road prize's Claim, the chest summary's
// Collect), one that closes or cancels, and one of no weight of its own (the shop's tabs but the one shown, the pause
// panel's switches).
inline constexpr Engine::Color ACTION{0.22f, 0.62f, 0.3f};
inline constexpr Engine::Color TAKE_BUTTON{0.16f, 0.6f, 0.3f};
inline constexpr Engine::Color CLOSE{0.8f, 0.22f, 0.2f};
inline constexpr Engine::Color PLAIN_BUTTON{0.3f, 0.34f, 0.45f};
// Text that says less than what is beside it: captions, prompts, why a card is not found yet.
inline constexpr Engine::Color MUTED{0.75f, 0.78f, 0.85f};
// A dark plate a white label reads on: the battle's clock, towers' health, lane strip and pause button, a card
// tile's level.
inline constexpr Engine::Color LABEL_PLATE{0, 0, 0, 0.6f};
// The dimmer over what lies beneath a popup, and under a tutorial prompt around the button it asks for.
inline constexpr Engine::Color DIMMER{0, 0, 0, 0.6f};
// A bar's empty track, under its fill.
inline constexpr Engine::Color BAR_TRACK{0, 0, 0, 0.5f};
// The player's experience: the level's disc, the experience bar, and the volume bars of the settings.
inline constexpr Engine::Color EXPERIENCE{0.45f, 0.7f, 1};

// The battle screen: the army counter and the mana bar at rest (their red flash starts and ends here), the mode
// buttons (the army's mode and the others), the empty track of a tower's health, the lane strip's line and the
// stretch the camera shows on it, and the mana bar's arrows for mana coming faster and slower.
inline constexpr Engine::Color HUD_BAR{0, 0, 0, 0.7f};
inline constexpr Engine::Color MODE_ACTIVE{1, 0.82f, 0.3f};
inline constexpr Engine::Color MODE_INACTIVE = Engine::Color::white();
inline constexpr Engine::Color HEALTH_TRACK{1, 1, 1, 0.15f};
inline constexpr Engine::Color STRIP_LANE{1, 1, 1, 0.35f};
inline constexpr Engine::Color STRIP_VIEW{1, 1, 1, 0.14f};
inline constexpr Engine::Color MANA_FASTER{0.35f, 0.9f, 0.35f};
inline constexpr Engine::Color MANA_SLOWER{1, 0.35f, 0.3f};
// A card slot: the cap of the key that hires it, the shade over its picture while it cools down, and the button
// that takes a queued hire back.
inline constexpr Engine::Color KEY_CAP{0.92f, 0.92f, 0.95f, 0.85f};
inline constexpr Engine::Color COOLDOWN{0, 0, 0, 0.6f};
inline constexpr Engine::Color CANCEL_HIRE{0.86f, 0.2f, 0.2f};
// The pause and result panels over the battle, the dimmer under them, the pause panel's Leave (as a defeat), the
// experience won on the victory panel and the defeat panel's title.
inline constexpr Engine::Color BATTLE_PANEL{0.14f, 0.16f, 0.22f, 0.97f};
inline constexpr Engine::Color BATTLE_DIMMER{0, 0, 0, 0.55f};
inline constexpr Engine::Color LEAVE{0.7f, 0.22f, 0.2f};
inline constexpr Engine::Color EXPERIENCE_WON{0.55f, 0.85f, 1};
inline constexpr Engine::Color DEFEAT{1, 0.4f, 0.35f};
// A tutorial prompt's box; its arrow is gold.
inline constexpr Engine::Color HELP_BOX{0.08f, 0.1f, 0.16f, 0.92f};
// The plate under the frame rate, when it is shown.
inline constexpr Engine::Color FPS_PLATE{0, 0, 0, 0.55f};

// A card's picture: the rim of its frame in the card's rarity, and the ground behind its fighter.
inline constexpr Engine::Color GOLD_FRAME{0.96f, 0.76f, 0.2f};
inline constexpr Engine::Color SILVER_FRAME{0.74f, 0.78f, 0.84f};
inline constexpr Engine::Color BRONZE_FRAME{0.75f, 0.46f, 0.24f};
inline constexpr Engine::Color CARD_GROUND{0.16f, 0.19f, 0.27f};
// A card tile's copies bar, with enough copies for the next upgrade and with fewer; the tint that greys the frame
// and picture of a card not owned yet, and the band at the tile's foot that says why it is not found yet.
inline constexpr Engine::Color COPIES_ENOUGH{31 / 255.0f, 202 / 255.0f, 109 / 255.0f};
inline constexpr Engine::Color COPIES_SHORT{31 / 255.0f, 109 / 255.0f, 202 / 255.0f};
inline constexpr Engine::Color NOT_OWNED{0.4f, 0.4f, 0.4f};
inline constexpr Engine::Color NOT_FOUND_BAND{0, 0, 0, 0.55f};

// A chest's picture, by the chest: its body, its lid and its metal (the band and the lock).
struct ChestColors {
  Engine::Color body, lid, metal;
};
inline constexpr ChestColors BRONZE_CHEST{{0.55f, 0.33f, 0.16f}, {0.68f, 0.42f, 0.2f}, {0.86f, 0.6f, 0.3f}};
inline constexpr ChestColors SILVER_CHEST{{0.55f, 0.6f, 0.68f}, {0.68f, 0.73f, 0.8f}, {0.9f, 0.92f, 0.96f}};
inline constexpr ChestColors GOLD_CHEST{{0.85f, 0.6f, 0.12f}, {0.97f, 0.76f, 0.2f}, {1, 0.95f, 0.6f}};
inline constexpr ChestColors OSTREM_CHEST{{0.36f, 0.2f, 0.55f}, {0.5f, 0.3f, 0.72f}, {0.4f, 0.95f, 0.85f}};

// The menu's ground behind the home screen and the collection, a popup's panel (and the collection's card panel),
// and the see-through plate its figures and buttons stand on.
inline constexpr Engine::Color MENU_BACKDROP{0.13f, 0.17f, 0.27f};
inline constexpr Engine::Color MENU_PANEL{0.19f, 0.23f, 0.34f, 0.98f};
inline constexpr Engine::Color MENU_PLATE{0, 0, 0, 0.35f};
// The menu's top bar over the screens beneath it, the plate of a not-enough message, and the red dot that counts
// what waits behind a button.
inline constexpr Engine::Color TOP_BAR{0.08f, 0.1f, 0.16f, 0.92f};
inline constexpr Engine::Color MESSAGE_PLATE{0.08f, 0.08f, 0.1f, 0.92f};
inline constexpr Engine::Color BADGE{0.9f, 0.16f, 0.16f};
// The home screen's buttons: Battle!, and beside the deck Cards (and Use in the collection, which takes a card into
// the deck), Trophy Road, Shop and No Ads.
inline constexpr Engine::Color BATTLE_BUTTON{0.9f, 0.52f, 0.12f};
inline constexpr Engine::Color CARDS_BUTTON{0.2f, 0.45f, 0.85f};
inline constexpr Engine::Color TROPHY_ROAD_BUTTON{0.75f, 0.45f, 0.15f};
inline constexpr Engine::Color SHOP_BUTTON{0.55f, 0.3f, 0.8f};
inline constexpr Engine::Color NO_ADS_BUTTON{0.35f, 0.38f, 0.45f};
// The field a new player types a name into, and the label of a settings switch that is on and of one that is off.
inline constexpr Engine::Color NAME_FIELD{0.08f, 0.09f, 0.13f};
inline constexpr Engine::Color SWITCH_ON{0.35f, 0.85f, 0.4f};
inline constexpr Engine::Color SWITCH_OFF{0.85f, 0.3f, 0.3f};
// The ground of the full-screen popups under the top bar: the shop and the trophy road.
inline constexpr Engine::Color POPUP_BACKDROP{0.05f, 0.07f, 0.12f};
// The shop: the strip its offers scroll in, an offer's tile, the no-ads sign and the mark on a gold coin (in the
// shop's pictures and the chest opening's).
inline constexpr Engine::Color SHOP_STRIP{0.1f, 0.12f, 0.18f};
inline constexpr Engine::Color SHOP_TILE{0.22f, 0.26f, 0.37f};
inline constexpr Engine::Color NO_ADS_SIGN{0.85f, 0.2f, 0.2f};
inline constexpr Engine::Color COIN_MARK{0.7f, 0.45f, 0.05f};
// The trophy road: a stage's prize panel (and the holes of its padlock), the padlock's metal (and "Locked" under
// it), the covers over a locked and a claimed prize, the claimed prize's tick, the track of the progress bar
// between two stages and the plates of a rating (the player's and each stage's).
inline constexpr Engine::Color STAGE_PANEL{0.2f, 0.24f, 0.34f};
inline constexpr Engine::Color LOCK_METAL{0.75f, 0.78f, 0.84f};
inline constexpr Engine::Color LOCKED_COVER{0.05f, 0.06f, 0.1f, 0.55f};
inline constexpr Engine::Color CLAIMED_COVER{0.05f, 0.06f, 0.1f, 0.45f};
inline constexpr Engine::Color CLAIMED{0.2f, 0.7f, 0.35f};
inline constexpr Engine::Color ROAD_TRACK{0.08f, 0.09f, 0.13f};
inline constexpr Engine::Color RATING_PLATE{0.12f, 0.14f, 0.22f};
// The chest opening, over its night backdrop: the hints (tap on, the cards left), a new card's tag, the rim of a
// gold coin and the disc that counts the cards left.
inline constexpr Engine::Color HINT{1, 1, 1, 0.7f};
inline constexpr Engine::Color NEW_TAG{0.9f, 0.18f, 0.2f};
inline constexpr Engine::Color COIN_RIM{0.85f, 0.6f, 0.1f};
inline constexpr Engine::Color CARDS_LEFT{0.2f, 0.3f, 0.5f, 0.9f};

// The loading screen: its night sky (seen through the towers' windows too), the horizon, the towers' stone, the
// pale text and flag poles, and the plate under the title line.
inline constexpr Engine::Color NIGHT_SKY{0.06f, 0.07f, 0.12f};
inline constexpr Engine::Color HORIZON{0.12f, 0.16f, 0.27f};
inline constexpr Engine::Color SKYLINE_STONE{0.2f, 0.24f, 0.36f};
inline constexpr Engine::Color SOFT_WHITE{0.86f, 0.88f, 0.94f};
inline constexpr Engine::Color TITLE_PLATE{0, 0, 0, 0.45f};
// A start-up notice (connection lost, a new version, a damaged or unsaved profile): its backdrop over everything
// and its card; its text is the loading screen's pale white.
inline constexpr Engine::Color NOTICE_BACKDROP{0.05f, 0.05f, 0.09f, 0.94f};
inline constexpr Engine::Color NOTICE_CARD{0.14f, 0.16f, 0.24f};

}  // namespace Valdrenn::Palette
