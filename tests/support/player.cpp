/*
 * Plays the game by its text alone: respond takes a prompt and the screen before it and returns
 * what to type. At a command prompt the screen first goes through observe, which updates ship_,
 * kept for the whole game, and here_, replaced when a new quadrant is entered; next_command then
 * decides from that state. The decision also fills course_, warp_, computer_option_ or
 * coordinates_, from which the follow-up prompts are answered. Prompt::orders has to be answered
 * before the first command of a game, because start_game adds the game's entry to resigned_.
 */
#include "player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wwl::testing {

namespace {

// These strings are searched for on the screen and also serve as the keys of ship_.broken. The
// refusals and the calls of broken must spell them the same way, "Sheild Control" included.
const char* const device_names[] = {
    "Warp Engines", "Short Range Sensors", "Long Range Sensors", "Phaser Control",
    "Photon Tubes", "Damage Control",      "Sheild Control",     "Library-Computer",
};

// What a command prints when its device is out of action.
const std::pair<const char*, const char*> refusals[] = {
    {"*** Short Range Sensors are out ***", "Short Range Sensors"},
    {"Long Range Sensors are inoperable.", "Long Range Sensors"},
    {"Phasers Inoperative", "Phaser Control"},
    {"Photon Tubes not operational", "Photon Tubes"},
    {"Damage Control report not available.", "Damage Control"},
    {"Sheild Control inoperable", "Sheild Control"},
    {"Library Computer inoperable", "Library-Computer"},
};

// Courses go round in steps of an eighth turn, with course 1 along the row toward higher columns
// and course 3 toward lower rows. Course 2 from quadrant 5,5 leads to 4,6.
const Heading headings[] = {{1, 0, 1},  {2, -1, 1}, {3, -1, 0}, {4, -1, -1},
                            {5, 0, -1}, {6, 1, -1}, {7, 1, 0},  {8, 1, 1}};

// Rows and columns of quadrants in the galaxy, and of sectors in a quadrant.
bool on_grid(int row, int column)
{
    // Coordinates count from 1, which is why Galaxy has nine rows and columns and leaves index 0
    // unused.
    return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// A game that is still going after this many commands is resigned with "xxx".
constexpr int command_limit = 3000;

}  // namespace

// Only the command and volunteer prompts feed the screen to observe. The others come in the middle
// of a command and return values already chosen or worked out from the energy shown.
std::string Player::respond(Prompt prompt, const std::string& screen)
{
    switch (prompt) {
        case Prompt::instructions:
            return "n";
        case Prompt::orders:
            return start_game();
        case Prompt::command:
            return command_after(screen);
        case Prompt::course:
            return course_;
        case Prompt::warp:
            // Both warp prompts arrive as Prompt::warp, so the text tells them apart. Under the
            // smaller limit the planned warp would be out of range, and the largest allowed is
            // typed instead.
            return ends_with(screen, "(0-0.2): ") ? "0.2" : warp_;
        case Prompt::phaser_units:
            return phaser_units(screen);
        case Prompt::shield_units:
            return shield_units(screen);
        case Prompt::computer:
            return computer_option_;
        case Prompt::coordinate:
            return next_coordinate();
        case Prompt::repair:
            return "y";
        case Prompt::volunteer:
            return volunteer(screen);
    }
    return "";
}

Player::Galaxy Player::unknown_galaxy()
{
    Galaxy galaxy;
    for (std::array<int, 9>& row : galaxy)
        row.fill(-1);
    return galaxy;
}

std::string Player::start_game()
{
    // Knowledge of the previous game is dropped, while offers_, the torpedo totals and faults_
    // carry on over all games.
    ship_ = Ship{};
    here_ = Here{};
    commands_ = 0;
    last_command_.clear();
    resigned_.push_back(false);
    return "\n";
}

std::string Player::volunteer(const std::string& screen)
{
    // This prompt can follow the last command of a game with no command prompt between, so the
    // screen is read here to count the kills of that command.
    observe(screen);
    if (offers_.empty()) return "no";
    std::string answer = offers_.front();
    offers_.erase(offers_.begin());
    return answer;
}

std::string Player::next_coordinate()
{
    // navigation_command queues four numbers and each prompt takes one from the front; an empty
    // queue gives "0".
    if (coordinates_.empty()) return "0";
    std::string coordinate = std::to_string(coordinates_.front());
    coordinates_.erase(coordinates_.begin());
    return coordinate;
}

std::string Player::command_after(const std::string& screen)
{
    // The screen shows the result of the previous command, so it must be read while last_command_
    // and aimed_ still describe that command. Choosing first would credit kills to the wrong one.
    observe(screen);
    aimed_ = false;
    last_command_ = next_command();
    return last_command_;
}

std::string Player::next_command()
{
    // Commands 1 to 3000 are played and the next one resigns. Marking the game uses the last entry
    // of resigned_, which start_game must have added.
    if (++commands_ > command_limit) {
        resigned_.back() = true;
        return "xxx";
    }
    // The checks run from most to least urgent, and a current picture comes first because the
    // later choices rest on it. Testing last_command_ prevents asking for scan after scan when one
    // brings no picture.
    if (!ship_.scan_fresh && last_command_ != "srs" && !broken("Short Range Sensors")) return "srs";
    if (wants_shields()) return "she";
    if (ship_.docked && !ship_.broken.empty() && !here_.damage_report_read) {
        here_.damage_report_read = true;
        return "dam";
    }
    // The count may be -1 for an unknown number of Dogstars, so the test is for not zero. When
    // attack_command returns nothing, control falls through to navigation.
    if (here_.dogstars != 0 && !here_.leaving) {
        if (std::optional<std::string> attack = attack_command()) return *attack;
    }
    return navigation_command();
}

bool Player::computer_answered(const char* option) const
{
    return last_command_ == "com" && computer_option_ == option;
}

bool Player::wants_shields() const
{
    // Shields are not set twice in a row, so a setting that did not take effect cannot hold the
    // player at this command.
    if (last_command_ == "she" || broken("Sheild Control")) return false;
    if (ship_.short_of_energy) return ship_.shields > 0;
    // With 3000 units in total the target is 1000 and shields are raised below 500; with 1000 in
    // total the target is 400 and the limit 200.
    return !ship_.docked && ship_.shields < shield_target(ship_.total_energy) / 2;
}

std::string Player::shield_units(const std::string& screen)
{
    int total = number_after_last(screen, "Energy available = ").value_or(ship_.total_energy);
    ship_.total_energy = total;
    // After a refused move the request leaves 80 units outside the shields: a total of 500 gives
    // 420. A total under 80 gives 0 rather than a negative number. The flag is cleared so that the
    // next setting follows the usual target.
    if (ship_.short_of_energy) {
        ship_.short_of_energy = false;
        return std::to_string(std::max(0, total - 80));
    }
    return std::to_string(shield_target(total));
}

std::string Player::phaser_units(const std::string& screen)
{
    int free_energy = number_after_last(screen, "Energy available = ").value_or(0);
    // At least 200 units are held back and at most 500 fired: 600 available gives 400, 900 gives
    // 500, and 150 gives 0.
    return std::to_string(std::max(0, std::min(500, free_energy - 200)));
}

// A torpedo along each of the computer's directions in turn until one destroys nothing,
// then a few rounds of phasers; nothing when the Dogstars here are better left.
std::optional<std::string> Player::attack_command()
{
    // Each shot clears the directions and changes last_command_, so the computer is asked again
    // before the next one. The usual sequence is therefore "com", "tor", "com", "tor".
    if (!computer_answered("2") && !broken("Library-Computer")) {
        computer_option_ = "2";
        return "com";
    }
    if (here_.dogstars == 0) return std::nullopt;
    if (computer_answered("2") && here_.directions.empty()) {
        // Dogstars spent by their own fire show on the scan but not in the computer.
        return leave();
    }
    // The number of misses doubles as the index into the directions. After a kill it stays, and
    // the fresh list no longer holds the destroyed target; after a miss it moves on to the next
    // direction. Once it reaches the size of the list, phasers take over.
    if (static_cast<std::size_t>(here_.torpedo_misses) < here_.directions.size() &&
        ship_.torpedoes > 0 && !broken("Photon Tubes")) {
        course_ = here_.directions[static_cast<std::size_t>(here_.torpedo_misses)];
        aimed_ = true;
        return "tor";
    }
    if (here_.phaser_rounds < 3 && !broken("Phaser Control") &&
        ship_.total_energy - ship_.shields > 300) {
        // Rounds are counted for the whole stay in the quadrant, so phasers cannot go on without
        // end against Dogstars that survive.
        ++here_.phaser_rounds;
        return "pha";
    }
    return leave();
}

std::optional<std::string> Player::leave()
{
    // The flag stops further attacks until here_ is replaced. The entry in given_up lasts for the
    // game, so later scans that still show Dogstars here do not draw the ship back.
    here_.leaving = true;
    ship_.given_up.insert({ship_.row, ship_.column});
    return std::nullopt;
}

// Toward the nearest quadrant known to hold Dogstars, along the course and distance the
// computer works out when it lies further than next door; else one or two quadrants
// toward the most quadrants not scanned yet.
std::string Player::navigation_command()
{
    if (!here_.scanned_around && last_command_ != "lrs" && !broken("Long Range Sensors"))
        return "lrs";
    // The computer's route is good for one move from the present place, so it is used up here.
    // After any blocked move in this quadrant routes are left aside and choose_heading finds a way
    // round.
    if (here_.route && here_.blocked.empty()) {
        course_ = here_.route->first;
        warp_ = here_.route->second;
        here_.route.reset();
        return "nav";
    }
    std::optional<std::pair<int, int>> target = distant_dogstars();
    if (target && here_.blocked.empty() && !computer_answered("4") && !broken("Library-Computer") &&
        !broken("Warp Engines")) {
        computer_option_ = "4";
        // The order must be that of the prompts: initial X and Y, then final X and Y, with the row
        // given as X.
        coordinates_ = {ship_.row, ship_.column, target->first, target->second};
        return "com";
    }
    std::pair<int, int> heading = choose_heading();
    course_ = std::to_string(heading.first);
    warp_ = std::to_string(heading.second);
    return "nav";
}

int& Player::known_code(int row, int column)
{
    // There is no range check, so callers pass only coordinates for which on_grid holds.
    return ship_.known[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int Player::known_code(int row, int column) const
{
    return ship_.known[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool Player::holds_dogstars(int row, int column) const
{
    // The hundreds of a code count the Dogstars: 305 means three of them and five stars. An unseen
    // quadrant is -1 and fails the test.
    return known_code(row, column) >= 100 && !ship_.given_up.count({row, column});
}

int Player::distance_to(int row, int column) const
{
    // A diagonal step counts as one, as a single course covers it: from 2,3 to 5,4 the distance is
    // 3.
    return std::max(std::abs(row - ship_.row), std::abs(column - ship_.column));
}

std::optional<std::pair<int, int>> Player::distant_dogstars() const
{
    if (ship_.row == 0) return std::nullopt;
    std::optional<std::pair<int, int>> nearest;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (!holds_dogstars(row, column) || distance_to(row, column) == 0) continue;
            // Only a strictly smaller distance replaces the choice, so among equals the first in
            // row order stays.
            if (!nearest || distance_to(row, column) < distance_to(nearest->first, nearest->second))
                nearest = {row, column};
        }
    }
    // A neighbour needs no computed route, since choose_heading reaches it with a whole course at
    // warp 1.
    if (nearest && distance_to(nearest->first, nearest->second) == 1) return std::nullopt;
    return nearest;
}

int Player::unknown_around(int row, int column) const
{
    int unknown = 0;
    for (int i = row - 1; i <= row + 1; ++i) {
        for (int j = column - 1; j <= column + 1; ++j) {
            // The quadrant itself is counted along with its neighbours, so the result lies between
            // 0 and 9.
            if (on_grid(i, j) && known_code(i, j) < 0) ++unknown;
        }
    }
    return unknown;
}

// Whether a star or the FelineBase stands between the ship and the edge of the quadrant.
bool Player::path_blocked(const Heading& heading) const
{
    // Without a picture the path counts as clear, and a move that is then stopped enters its
    // course in here_.blocked.
    if (!here_.scan) return false;
    int row = here_.scan->sector_row + heading.rows;
    int column = here_.scan->sector_column + heading.columns;
    for (; on_grid(row, column); row += heading.rows, column += heading.columns) {
        // Each sector takes three characters of a map row, so column 4 starts at offset 9. The
        // walk begins one step from the ship and ends at the edge of the quadrant.
        std::string cell = here_.scan->map[static_cast<std::size_t>(row - 1)].substr(
            3 * static_cast<std::size_t>(column - 1), 3);
        if (cell == " * " || cell == ">!<") return true;
    }
    return false;
}

// Course and warp of the best move of one or two quadrants along a clear path.
std::pair<int, int> Player::choose_heading() const
{
    struct Option {
        int score, course, warp;
    };
    std::vector<Option> options;
    for (const Heading& heading : headings) {
        // Blocked courses are kept as typed text, so the number is converted before the lookup.
        if (here_.blocked.count(std::to_string(heading.course)) || path_blocked(heading)) continue;
        // With the quadrant unknown no destination can be judged, so all clear courses score 0 and
        // the first is taken.
        if (ship_.row == 0) {
            options.push_back({0, heading.course, 1});
            continue;
        }
        for (int warp : {1, 2}) {
            int row = ship_.row + warp * heading.rows;
            int column = ship_.column + warp * heading.columns;
            if (!on_grid(row, column)) continue;
            // The bonus of 100 outweighs the most that unknown_around can add, which is 9, so a
            // neighbour with Dogstars beats any exploring move. It applies at warp 1 only; targets
            // further off go through the computer.
            int score =
                (holds_dogstars(row, column) && warp == 1 ? 100 : 0) + unknown_around(row, column);
            options.push_back({score, heading.course, warp});
        }
    }
    // With every course ruled out, the command count picks one: count 8 gives course 1 and count
    // 15 gives course 8. It changes from command to command, so the ship does not keep trying the
    // same way.
    if (options.empty()) return {1 + commands_ % 8, 1};
    // The stable sort keeps equal scores in the order of the headings, warp 1 before warp 2, so a
    // run can be repeated exactly.
    std::stable_sort(options.begin(), options.end(),
                     [](const Option& a, const Option& b) { return a.score > b.score; });
    return {options[0].course, options[0].warp};
}

void Player::observe(const std::string& screen)
{
    // Kills are scored first because they belong to the quadrant where the shot was fired, and
    // enter_quadrant throws here_ away. The readers after it then fill in the new quadrant.
    score_attack(screen);
    if (contains(screen, "Now entering ") || contains(screen, "Your mission begins"))
        enter_quadrant(screen);
    learn_devices(screen);
    learn_shields(screen);
    learn_from_scan(screen);
    learn_from_computer(screen);
    learn_from_long_range_scan(screen);
    if (contains(screen, "Shiny Object in View Screen") && last_command_ == "nav")
        here_.blocked.insert(course_);
    if (contains(screen, "Insufficient energy available for maneuvering"))
        ship_.short_of_energy = true;
    if (contains(screen, "All photon torpedoes expended")) ship_.torpedoes = 0;
}

void Player::score_attack(const std::string& screen)
{
    int kills = count_of(screen, "*** Dogstar Destroyed ***");
    if (aimed_) {
        ++aimed_torpedoes_;
        aimed_kills_ += kills;
    }
    if (last_command_ == "tor" && kills == 0) ++here_.torpedo_misses;
    // The Dogstars' fire moves nothing, but a kill takes one of the directions away.
    if (last_command_ == "tor" || last_command_ == "pha") here_.directions.clear();
    // An unknown count of -1 is left as it is, since subtracting kills from it would mean nothing.
    if (here_.dogstars > 0) here_.dogstars = std::max(0, here_.dogstars - kills);
}

void Player::enter_quadrant(const std::string& screen)
{
    here_ = Here{};
    // A red condition tells only that there are Dogstars, so the count stays unknown until a scan.
    // Without an announced quadrant the position becomes 0, which distant_dogstars and
    // choose_heading check for.
    here_.dogstars = contains(screen, "Combat Area  Condition Red") ? -1 : 0;
    std::optional<std::pair<int, int>> quadrant = announced_quadrant(screen);
    ship_.row = quadrant ? quadrant->first : 0;
    ship_.column = quadrant ? quadrant->second : 0;
}

void Player::learn_devices(const std::string& screen)
{
    // The texts are searched one kind at a time, so each find is noted with its offset and sorted
    // afterwards. A device damaged at offset 100 and repaired at 400 thus ends up working.
    std::vector<std::pair<std::size_t, std::pair<std::string, bool>>> events;  // at, change
    auto collect = [&](const std::string& text, const std::string& device, bool out) {
        for (std::size_t at = screen.find(text); at != std::string::npos;
             at = screen.find(text, at + 1))
            events.push_back({at, {device, out}});
    };
    for (const auto& [text, device] : refusals)
        collect(text, device, true);
    for (const char* device : device_names) {
        std::string name = device;
        collect("    " + name + " damaged\n", name, true);
        collect("   '" + name + "' damaged by hit\n", name, true);
        collect("    " + name + " repair completed\n", name, false);
        collect("    " + name + " state of repair improved\n", name, false);
    }
    std::sort(events.begin(), events.end());
    for (const auto& [at, change] : events) {
        if (change.second)
            ship_.broken.insert(change.first);
        else
            ship_.broken.erase(change.first);
    }
    // The report is read after the single messages, so the state it lists has the last word.
    learn_damage_report(screen);
}

void Player::learn_damage_report(const std::string& screen)
{
    std::size_t at = screen.rfind("Device            State of Repair\n");
    if (at == std::string::npos) return;
    for (const char* device : device_names) {
        // The search starts at the last report, so a line of an older one cannot match. A device
        // whose line is missing or holds no number keeps the state known before.
        std::size_t line = screen.find(std::string("\n") + device, at);
        double state = 0;
        if (line == std::string::npos ||
            std::sscanf(screen.c_str() + line + 1 + std::string(device).size(), "%lf", &state) != 1)
            continue;
        // A negative state of repair means out of action; zero and above count as working.
        if (state < 0)
            ship_.broken.insert(device);
        else
            ship_.broken.erase(device);
    }
}

void Player::learn_shields(const std::string& screen)
{
    std::size_t down = screen.rfind("<Shields down to ");
    std::size_t set = screen.rfind("Shields now at ");
    std::size_t dropped = screen.rfind("Shields dropped for docking purposes.");
    std::size_t last = std::string::npos;
    // One screen can hold several of these messages, and the one furthest down gives the present
    // state.
    for (std::size_t at : {down, set, dropped}) {
        if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
    }
    if (last == std::string::npos) return;
    // Docking also renews the supplies, so energy and torpedoes go back to the values a new Ship
    // starts with.
    if (last == dropped) {
        ship_.shields = 0;
        ship_.docked = true;
        ship_.total_energy = 3000;
        ship_.torpedoes = 10;
    } else {
        // The format has to match the message found. If no number follows, the shields keep their
        // old value.
        std::sscanf(screen.c_str() + last,
                    last == down ? "<Shields down to %d" : "Shields now at %d", &ship_.shields);
    }
}

void Player::learn_from_scan(const std::string& screen)
{
    std::optional<Scan> scan = last_scan(screen);
    if (scan && scan->end < last_move_end(screen)) scan.reset();  // a move came after it
    if (!scan) {
        // These commands leave the ship and its surroundings as they were, so the earlier picture
        // still holds. After any other command without a new scan it counts as out of date.
        bool harmless = last_command_ == "she" || last_command_ == "lrs" ||
                        last_command_ == "com" || last_command_ == "dam";
        if (!harmless || contains(screen, "Extra Tuna Rations")) ship_.scan_fresh = false;
        return;
    }
    // Text before the last move is cut off, so an event that the scan already shows does not make
    // it stale.
    ship_.scan_fresh = !contains(screen.substr(last_move_end(screen)), "Extra Tuna Rations");
    ship_.docked = scan->condition == "DOCKED";
    ship_.shields = scan->shields;
    ship_.total_energy = scan->total_energy;
    ship_.torpedoes = scan->torpedoes;
    ship_.row = scan->quadrant_row;
    ship_.column = scan->quadrant_column;
    here_.dogstars = scan->dogstars_here;
    here_.scan = scan;
    int& code = known_code(ship_.row, ship_.column);
    // The scan renews only the hundreds and keeps the rest: 305 with two Dogstars left becomes
    // 205. An unseen quadrant counts as 0 first, so two Dogstars give 200 and the quadrant is now
    // known.
    code = scan->dogstars_here * 100 + std::max(code, 0) % 100;
}

// Only what the computer said after the last move counts.
void Player::learn_from_computer(const std::string& screen)
{
    std::string since_move = screen.substr(last_move_end(screen));
    if (computer_answered("2")) {
        // An answer without directions leaves the list empty, which attack_command takes as a
        // reason to leave.
        here_.directions = torpedo_directions(since_move);
        if (contains(since_move, "Sensors show no enemy ships in this quadrant."))
            here_.dogstars = 0;
    }
    std::size_t at = since_move.rfind("  DIRECTION = ");
    if (computer_answered("4") && at != std::string::npos) {
        // The widths of 15 leave room for the closing null in each array. Course and distance stay
        // text, so they are typed back just as the computer printed them.
        char course[16] = "", warp[16] = "";
        if (std::sscanf(since_move.c_str() + at, "  DIRECTION = %15s\n  DISTANCE = %15s", course,
                        warp) == 2)
            here_.route = {course, warp};
    }
}

void Player::learn_from_long_range_scan(const std::string& screen)
{
    std::string since_move = screen.substr(last_move_end(screen));
    int row = 0, column = 0;
    std::optional<Neighbours> codes = last_long_range_scan(since_move, row, column);
    if (!codes) return;
    // The centre of the nine codes is the ship's own quadrant.
    check_code_against_picture((*codes)[1][1]);
    here_.scanned_around = true;
    ship_.row = row;
    ship_.column = column;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // At the rim some of the nine codes lie outside the galaxy and are skipped: from
            // quadrant 1,4 only six are stored.
            if (on_grid(row + i, column + j))
                known_code(row + i, column + j) =
                    (*codes)[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(j + 1)];
        }
    }
}

// The code of the ship's quadrant counts what its picture shows.
void Player::check_code_against_picture(int code)
{
    // The comparison needs a current picture, since an old one could differ from the code without
    // any disagreement between the reports.
    if (!ship_.scan_fresh || !here_.scan) return;
    const Scan& scan = *here_.scan;
    // Two Dogstars, one base and five stars make 215.
    int counted = 100 * scan.dogstars_here + 10 * scan.bases_here + scan.stars_here;
    if (code != counted) {
        faults_.push_back("the long range scan shows " + std::to_string(code) +
                          " for a quadrant whose picture holds " + std::to_string(counted));
    }
}

}  // namespace wwl::testing
