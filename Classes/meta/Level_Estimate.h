// How hard the level being edited is: the bots of `autoplay --report` (docs/autoplay.md) play
// it over many seeds in the background, in a process of their own over all cores, while the
// editor goes on. The editor polls it every frame for the progress and, at the end, the
// figures; it can be cancelled at any time.
#pragma once
#include <string>
#include <vector>

class Level_Estimate {
public:
    struct Player_Figures {
        std::string player;  // "casual", "strong"
        int games = 0, won = 0;
        int stars[4] = {};   // wins with 1, 2, 3 stars (index 0 unused)
        double used = 0;     // mean moves or seconds used, over every game
        double reshuffles = 0;  // mean reshuffles a game
    };

    ~Level_Estimate();
    // Plays level `level` of the level file text `file` with seeds 1..`seeds` by `players`,
    // through the program `autoplay` over the data `data_root`. False with `error` when it
    // cannot start.
    bool Start(const std::string& autoplay, const std::string& data_root, const std::string& file, int level,
               int seeds, const std::vector<std::string>& players, std::string& error);
    // Reads what the run has told; call it every frame. True once the run is over.
    bool Poll();
    void Cancel();
    bool Running() const { return pid_ > 0; }
    // 0..1 of the games played.
    double Progress() const { return total_ > 0 ? double(played_) / total_ : 0; }
    // After the run: each player's figures, or what went wrong.
    const std::vector<Player_Figures>& Figures() const { return figures_; }
    const std::string& Error() const { return error_; }
    int Level() const { return level_; }

    // The program beside the running one, or "" when there is none.
    static std::string Beside_This_Program(const std::string& name);

private:
    void Finish(int status);
    void Clean();

    int pid_ = -1, out_ = -1;
    std::string dir_, pending_, told_;
    int played_ = 0, total_ = 0, level_ = 0;
    std::vector<std::string> players_;
    std::vector<Player_Figures> figures_;
    std::string error_;
};
