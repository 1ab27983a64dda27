#include "content/words_en.h"

#include <array>

namespace isle::content {
namespace {
// Keys name the screen, then the text's job there; "{0}", "{1}" ... are the values put in.
constexpr std::array kEnglish{
    // The settings behind the cog, and starting over.
    Word{"settings.title", "Settings"},
    Word{"settings.version", "Islekeep {0}"},
    Word{"settings.start_over", "Start over"},
    Word{"settings.back", "Back to the game"},
    Word{"start_over.title", "Start over?"},
    Word{"start_over.warning", "The island, its buildings, the army,\nthe resources and every wave won\ngo "
                               "back to the very beginning."},
    Word{"start_over.yes", "Yes, start over"},
    Word{"start_over.no", "No, keep playing"},
    // The guide: the line at the top for each step, and the hint under the thumb.
    Word{"guide.chop_wood", "Chop 6 wood"},
    Word{"guide.build_sawmill", "Build the sawmill"},
    Word{"guide.saw_planks", "Saw wood into planks"},
    Word{"guide.build_barracks", "Build the barracks"},
    Word{"guide.pick_apples", "Pick 5 apples"},
    Word{"guide.train_warriors", "Train warriors"},
    Word{"guide.call_wave", "Call the wave"},
    Word{"guide.take_reward", "Take your reward"},
    Word{"guide.open_land", "Open new land"},
    Word{"guide.mine_stone", "Mine a stone"},
    Word{"guide.build_range", "Build the archery range"},
    Word{"guide.train_archers", "Train archers"},
    Word{"guide.win_second", "Win the second wave"},
    Word{"guide.build_brickworks", "Build the brickworks"},
    Word{"guide.make_bricks", "Make bricks"},
    Word{"guide.build_tower", "Build the tower"},
    Word{"guide.win_third", "Win the third wave"},
    Word{"guide.build_university", "Build the university"},
    Word{"guide.build_wall", "Build the wall"},
    Word{"guide.call_last_wave", "Call the last wave"},
    Word{"guide.beat_raiders", "Beat the raiders"},
    Word{"guide.drag_to_walk", "Drag to walk"},
    // Calling a wave, the war on the HUD, and the endless tide after the fourth.
    Word{"wave.call", "CALL WAVE"},
    Word{"wave.troops_needed", "TROOPS FOR THE WAVE"},
    Word{"war.countdown", "Raiders in {0}:{1}"},
    Word{"war.raiders_left", "Raiders left {0}/{1}"},
    Word{"war.victory", "VICTORY"},
    Word{"tide.best_wave_label", "BEST WAVE"},
    Word{"tide.best_wave", "BEST WAVE {0}"},
    // The board once the fourth wave is won.
    Word{"island_kept.title", "THE ISLAND IS YOURS"},
    Word{"island_kept.beaten", "Every wave is beaten."},
    Word{"island_kept.on", "Build, gather, trade and study on."},
    Word{"island_kept.play_on", "PLAY ON"},
    // What the save notice tells when the saved game is in trouble.
    Word{"save_problem.unreadable", "Your saved game could not be opened.\nIt is kept as it was, but what "
                                    "you\ndo now will not be saved."},
    Word{"save_problem.damaged",
         "Part of your saved game was damaged\nand has started over. A copy of it\nwas kept on this device."},
    Word{"save_problem.unwritable",
         "Your progress cannot be saved:\nthe device may be full or locked.\nThe game keeps trying."},
    // The buildings: their names, what a button lacks, the university's buttons.
    Word{"building.sawmill", "Sawmill"},
    Word{"building.brickworks", "Brickworks"},
    Word{"building.forge", "Forge"},
    Word{"building.barracks", "Barracks"},
    Word{"building.archery_range", "Archery range"},
    Word{"building.university", "University"},
    Word{"building.need", "need {0}"},
    Word{"university.level", "Lv {0}"},
    Word{"university.max", "MAX"},
    Word{"university.chop", "chop {0}"},
    Word{"university.chop_next", "chop {0}\u2192{1}"},
    Word{"university.mine", "mine {0}"},
    Word{"university.mine_next", "mine {0}\u2192{1}"},
    Word{"university.hit", "hit {0}"},
    Word{"university.hit_next", "hit {0}\u2192{1}"},
    Word{"university.pick", "pick {0}"},
    Word{"university.pick_next", "pick {0}\u2192{1}"},
    // The shop.
    Word{"shop.title", "Shop"},
    Word{"shop.close", "X"},
    Word{"shop.double_note", "\u00d72 pays double"},
    Word{"shop.sell", "Sell"},
    Word{"shop.sell_double", "Sell \u00d72"},
    Word{"shop.closed", "Closed\nduring a raid"},
    // A won wave and a lost one.
    Word{"wave_win.title", "WAVE {0} COMPLETE"},
    Word{"wave_win.reward", "YOUR REWARD"},
    Word{"wave_win.collect", "COLLECT"},
    Word{"wave_lose.title", "THE RAIDERS WON"},
    Word{"wave_lose.revive", "REVIVE"},
    Word{"wave_lose.more_troops", "Train more troops\nat the barracks"},
    Word{"wave_lose.sword", "Upgrade your sword\nat the university"},
    Word{"wave_lose.towers", "Build towers\nto guard the shore"},
    // The debug overlay (--overlay, F3).
    Word{"overlay.numbers",
         "frame {0} ms ({1} fps)\ndraw calls {2}\nobjects {3}\npool {4} copies, {5} waiting\n"
         "saves {6} queued, {7} writing, {8} failed"},
    // The restart panel after a lost wave.
    Word{"restart.title", "Start again?"},
    Word{"restart.retry", "Retry"},
};
} // namespace

std::span<const Word> EnglishWords() {
    return kEnglish;
}
} // namespace isle::content
