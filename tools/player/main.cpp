// frimbel-player: plays levels of the built data set headless with the level
// player, from a fixed set of seeds, and prints per level the moves and the
// game-clock time to the win (or that it was not won within the limit), the
// seconds from the last colour goal to the last moss cell (median and
// longest), the moss drought (the longest stretch of game clock with moss
// left and none cleared; median and longest), the moss cells its games waited
// for after every colour goal was met (the last one cleared, or one never
// cleared) and the moss cells cleared last most often (or never cleared),
// then a line per week with the longest moss wait and drought, and the
// longest of all. Every fault of the settled board that a game showed (a
// cell left without an item, an item held up above a free cell or resting
// on no cell; match3/board_check.h) is printed under its level with its game
// clock and the last board action before it, and the last line counts them.
//
//   frimbel-player [--game DIR] [--levels A-B] [--seeds S,S,...] [--type swap|chain|group]
//                  [--think FRAMES] [--limit SECONDS] [--jobs N] [--each] [--progress]
//
// --jobs plays the levels in N processes side by side; --each also prints
// every single game (its time, moves, goals, moss drought, power-up uses and
// the moss it waited for), --progress each game on stderr as it ends. The
// exit code is 0 when every game was won, 1 when one was not, 2 on a usage
// error.
#include "tools/player/game_line.h"
#include "tools/player/level_player.h"
#include "tools/player/moss_drought.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <poll.h>
#include <sys/wait.h>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

using player::Game;

struct Args {
    std::string game = FRIMBEL_GAME_DIR;
    int first = 1, last = 100;
    std::vector<uint32_t> seeds{11, 23, 37};
    player::PlayOptions options;
    int jobs = 1;
    bool each = false;
    bool progress = false;
};

std::string clock_text(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void print_game(std::FILE* f, const Game& g) {
    const player::PlayResult& r = g.result;
    std::fprintf(f, "  level %d seed %u: %s after %s, %d moves, %d frames", g.level, g.seed,
                 r.won ? "won" : "NOT won", clock_text(r.seconds).c_str(), r.moves, r.frames);
    if (!r.won)
        std::fprintf(f, " (still asked for: %d %d %d %d %d, moss %d)", r.itemsLeft[1],
                     r.itemsLeft[2], r.itemsLeft[3], r.itemsLeft[4], r.itemsLeft[5], r.mossLeft);
    std::fprintf(f, "; done at (moss, kinds 1-5):");
    for (int k = 0; k <= 5; ++k)
        std::fprintf(f, " %d", r.metAt[k]);
    std::fprintf(f, "; moss drought %d s", player::moss_drought_seconds(r));
    for (const player::PowerupUse& u : r.powerups)
        std::fprintf(f, "; power-up %d at %d s (moss %d)", u.holder, u.second, u.mossLeft);
    if (const player::MossCell* m = player::moss_waited_for(r))
        std::fprintf(f, "; waited %d s for the moss at row %d column %d",
                     player::moss_wait_seconds(r), m->row, m->col);
    std::fprintf(f, "\n");
}

const char* const kFaultNames[] = {"empty cell", "item above a free cell", "item on no cell"};

// Every fault of the settled board that the game showed, one a line.
void print_violations(std::FILE* f, const Game& g) {
    for (const player::BoardViolation& v : g.result.violations)
        std::fprintf(f,
                     "  board fault: level %d seed %u, row %d column %d, %s at %s (frame %d), "
                     "last board action: %s at %s\n",
                     g.level, g.seed, v.row, v.col,
                     v.kind >= 0 && v.kind <= 2 ? kFaultNames[v.kind] : "?",
                     clock_text(v.second).c_str(), v.frame, player::board_action_name(v.action),
                     clock_text(v.actionSecond).c_str());
}

int usage() {
    std::fprintf(stderr, "usage: frimbel-player [--game DIR] [--levels A-B] [--seeds S,S,...] "
                         "[--type swap|chain|group] [--think FRAMES] [--limit SECONDS] "
                         "[--jobs N] [--each] [--progress]\n");
    return 2;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--each" || opt == "--progress") {
            (opt == "--each" ? a.each : a.progress) = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (opt == "--game") {
            a.game = v;
        } else if (opt == "--levels") {
            if (std::sscanf(v.c_str(), "%d-%d", &a.first, &a.last) == 1) a.last = a.first;
            if (a.first < 1 || a.last > 100 || a.first > a.last) return false;
        } else if (opt == "--seeds") {
            a.seeds.clear();
            std::stringstream in(v);
            for (std::string s; std::getline(in, s, ',');)
                a.seeds.push_back(static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 10)));
            if (a.seeds.empty()) return false;
        } else if (opt == "--type") {
            a.options.gameType = v == "chain"   ? player::kChain
                                 : v == "group" ? player::kGroup
                                 : v == "swap"  ? player::kSwap
                                                : 0;
            if (a.options.gameType == 0) return false;
        } else if (opt == "--think") {
            a.options.thinkFrames = std::atoi(v.c_str());
        } else if (opt == "--limit") {
            a.options.limitSeconds = std::atoi(v.c_str());
        } else if (opt == "--jobs") {
            a.jobs = std::max(1, std::atoi(v.c_str()));
        } else {
            return false;
        }
    }
    return true;
}

// Plays the games of job `job` of `jobs` and writes one line per game to `out`.
int play_share(const Args& a, int job, int jobs, std::FILE* out) {
    const std::string dir =
        (std::filesystem::temp_directory_path() /
         ("frimbel-player-" + std::to_string(getpid()) + "-" + std::to_string(job)))
            .string();
    std::string error;
    if (!player::prepare_game(a.game, dir, error)) {
        std::fprintf(stderr, "frimbel-player: %s\n", error.c_str());
        return 2;
    }
    int index = 0;
    for (int level = a.first; level <= a.last; ++level)
        for (uint32_t seed : a.seeds) {
            if (index++ % jobs != job) continue;
            player::PlayOptions o = a.options;
            o.level = level;
            o.seed = seed;
            const player::PlayResult r = player::play_level(o);
            std::fputs(player::game_line(Game{level, seed, r}).c_str(), out);
            std::fflush(out);
            if (a.progress) print_game(stderr, Game{level, seed, r});
        }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}

// The games a child process sent, up to the first line that is not one.
// The games of one process's lines.
std::vector<Game> read_games(const std::string& text) {
    std::vector<Game> games;
    std::istringstream lines(text);
    Game g;
    for (std::string line; std::getline(lines, line) && player::parse_game_line(line, g);)
        games.push_back(g);
    return games;
}

// Everything the processes write, read side by side as it comes: a process
// whose pipe is full waits until it is read, so reading one pipe to its end
// before the next would leave the others waiting.
std::vector<std::string> read_all(const std::vector<int>& fds) {
    std::vector<std::string> texts(fds.size());
    std::vector<pollfd> open;
    for (int fd : fds)
        open.push_back({fd, POLLIN, 0});
    std::size_t left = fds.size();
    char buf[65536];
    while (left > 0) {
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) continue;
            const ssize_t n = read(open[i].fd, buf, sizeof buf);
            if (n > 0) {
                texts[i].append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(open[i].fd);
                open[i].fd = -1;
                --left;
            }
        }
    }
    return texts;
}

std::vector<Game> play_all(const Args& a) {
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (int job = 0; job < a.jobs; ++job) {
        int fd[2];
        if (pipe(fd) != 0) std::exit(2);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            for (int other : pipes)
                close(other);
            std::FILE* out = fdopen(fd[1], "w");
            std::fflush(stdout);
            _exit(play_share(a, job, a.jobs, out));
        }
        close(fd[1]);
        children.push_back(pid);
        pipes.push_back(fd[0]);
    }
    std::vector<Game> games;
    for (const std::string& text : read_all(pipes)) {
        const std::vector<Game> part = read_games(text);
        games.insert(games.end(), part.begin(), part.end());
    }
    for (pid_t pid : children)
        waitpid(pid, nullptr, 0);
    std::sort(games.begin(), games.end(), [](const Game& x, const Game& y) {
        return x.level != y.level ? x.level < y.level : x.seed < y.seed;
    });
    return games;
}

// The moss cells a level's games waited for, with the seconds of each wait:
// the cells a player clears only by luck.
std::string moss_report(const std::vector<const Game*>& games) {
    std::map<std::pair<int, int>, std::vector<int>> waits;
    std::map<std::pair<int, int>, int> never;
    for (const Game* g : games) {
        const player::MossCell* m = player::moss_waited_for(g->result);
        if (m == nullptr) continue;
        waits[{m->row, m->col}].push_back(player::moss_wait_seconds(g->result));
        if (m->frame < 0) ++never[{m->row, m->col}];
    }
    std::string text;
    for (const auto& [cell, list] : waits) {
        text += "    moss waited for at row " + std::to_string(cell.first) + " column " +
                std::to_string(cell.second) + ": " + std::to_string(list.size()) + " of " +
                std::to_string(games.size()) + " games, s:";
        for (int s : list)
            text += " " + std::to_string(s);
        if (never.count(cell) == 1)
            text += " (never cleared in " + std::to_string(never[cell]) + ")";
        text += "\n";
    }
    return text;
}

// The moss cells the level's games cleared last or never cleared, the most
// often first: where the level stalls.
std::string cleared_last_report(const std::vector<const Game*>& games) {
    std::map<std::pair<int, int>, int> counts;
    for (const Game* g : games)
        for (const player::MossCell* m : player::moss_cleared_last(g->result))
            ++counts[{m->row, m->col}];
    std::vector<std::pair<std::pair<int, int>, int>> cells(counts.begin(), counts.end());
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& [cell, count] = cells[i];
        text += (i == 0 ? "    cleared last: row " : ", row ") + std::to_string(cell.first) +
                " column " + std::to_string(cell.second) + " in " + std::to_string(count);
        if (i == 0) text += " of " + std::to_string(games.size()) + " games";
    }
    return text.empty() ? text : text + "\n";
}

// The game of `games` with the longest moss drought (the first of those
// alike), or nullptr when there is none.
const Game* longest_drought(const std::vector<const Game*>& games) {
    const Game* longest = nullptr;
    for (const Game* g : games)
        if (longest == nullptr ||
            player::moss_drought_seconds(g->result) > player::moss_drought_seconds(longest->result))
            longest = g;
    return longest;
}

int median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) return usage();
    const std::vector<Game> games = play_all(a);
    if (games.size() != (a.last - a.first + 1) * a.seeds.size()) {
        std::fprintf(stderr, "frimbel-player: %zu of %zu games played\n", games.size(),
                     (a.last - a.first + 1) * a.seeds.size());
        return 2;
    }
    std::map<int, std::vector<const Game*>> byLevel;
    for (const Game& g : games)
        byLevel[g.level].push_back(&g);

    bool allWon = true;
    std::map<int, std::vector<int>> weekMedians, weekWaits;
    std::map<int, std::vector<const Game*>> weekGames;
    const Game* longestWait = nullptr;
    std::printf("level  wins  median  moves  moss wait (s: median longest)  moss drought (s: "
                "median longest)  times (s; - not won in %s)\n",
                clock_text(a.options.limitSeconds).c_str());
    for (const auto& [level, list] : byLevel) {
        std::vector<int> times, moves, waits, droughts;
        std::string each;
        int wins = 0;
        for (const Game* g : list) {
            // A game not won counts at the limit, so the median is never too kind.
            times.push_back(g->result.won ? g->result.seconds : a.options.limitSeconds);
            moves.push_back(g->result.moves);
            waits.push_back(player::moss_wait_seconds(g->result));
            droughts.push_back(player::moss_drought_seconds(g->result));
            if (longestWait == nullptr ||
                waits.back() > player::moss_wait_seconds(longestWait->result))
                longestWait = g;
            if (g->result.won) ++wins;
            each += " " + (g->result.won ? std::to_string(g->result.seconds) : std::string("-"));
            if (a.each) print_game(stdout, *g);
        }
        allWon = allWon && wins == static_cast<int>(list.size());
        const int week = (level - 1) / 10 + 1;
        const int m = median(times);
        weekMedians[week].push_back(m);
        const int longest = *std::max_element(waits.begin(), waits.end());
        weekWaits[week].push_back(longest);
        weekGames[week].insert(weekGames[week].end(), list.begin(), list.end());
        std::printf("%5d  %d/%zu  %6s  %5d  %4d %4d  %4d %4d %s\n", level, wins, list.size(),
                    clock_text(m).c_str(), median(moves), median(waits), longest, median(droughts),
                    *std::max_element(droughts.begin(), droughts.end()), each.c_str());
        std::fputs(moss_report(list).c_str(), stdout);
        std::fputs(cleared_last_report(list).c_str(), stdout);
        for (const Game* g : list)
            print_violations(stdout, *g);
    }
    std::printf("week  median of level medians  slowest level median  longest moss wait (s)  "
                "longest moss drought (s)\n");
    for (const auto& [week, medians] : weekMedians) {
        const Game* dry = longest_drought(weekGames[week]);
        std::printf("%4d  %6s  %6s  %4d  %4d (level %d seed %u)\n", week,
                    clock_text(median(medians)).c_str(),
                    clock_text(*std::max_element(medians.begin(), medians.end())).c_str(),
                    *std::max_element(weekWaits[week].begin(), weekWaits[week].end()),
                    player::moss_drought_seconds(dry->result), dry->level, dry->seed);
    }
    if (longestWait != nullptr)
        std::printf("longest moss wait: %d s, level %d seed %u\n",
                    player::moss_wait_seconds(longestWait->result), longestWait->level,
                    longestWait->seed);
    std::vector<const Game*> all;
    for (const Game& g : games)
        all.push_back(&g);
    if (const Game* dry = longest_drought(all))
        std::printf("longest moss drought: %d s, level %d seed %u\n",
                    player::moss_drought_seconds(dry->result), dry->level, dry->seed);
    std::size_t faults = 0, faulty = 0;
    for (const Game& g : games) {
        faults += g.result.violations.size();
        faulty += g.result.violations.empty() ? 0 : 1;
    }
    std::printf("%zu violations of the settled board in %zu of %zu games\n", faults, faulty,
                games.size());
    return allWon ? 0 : 1;
}
