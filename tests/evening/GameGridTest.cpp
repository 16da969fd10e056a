// The per-game grid of an evening: a column per player, cells by player.
#include "EveningFixture.h"

using namespace evening;

namespace {

// Choices 1 A, 2 B, 3 C, 4 D, 5 E, 6 AB, 7 "X,Y", 8 a (A in other letter case).
const std::string kPlayerDate =
    "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n"
    "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\nAB=0\r\nX,Y=0\r\na=0\r\n\r\n";

using Row = std::vector<std::optional<std::int32_t>>;

// Each row of the grid, a cell per player column.
std::vector<Row> Rows(const GameGrid& grid) {
    std::vector<Row> rows;
    for (std::size_t game = 0; game < grid.GameCount(); ++game) {
        Row row;
        for (std::size_t player = 0; player < grid.Players().size(); ++player)
            row.push_back(grid.Amount(game, player));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

class GameGridTest : public EveningTest {
protected:
    // Seats 1 to 4 finish first to fourth: 4000, 500, -1500, -3000.
    void PlayWith(std::initializer_list<int> players) {
        SeatPlayers(players);
        Play(Scores({"40000", "30000", "20000", "10000"}));
    }
};

TEST_F(GameGridTest, EachAmountGoesUnderItsPlayersColumn) {
    Start(kPlayerDate);
    PlayWith({1, 2, 3, 4});
    // A new player gets a column; who did not play has no amount.
    PlayWith({1, 2, 3, 5});
    // Other seats, same players: no column, amounts by player.
    PlayWith({4, 3, 2, 1});
    // A name inside another one, seated after it, and a name holding ",".
    PlayWith({6, 1, 7, 2});

    const GameGrid& grid = evening_->Grid();
    EXPECT_EQ(grid.Players(), (std::vector<std::string>{"A", "B", "C", "D", "E", "AB", "X,Y"}));
    const std::nullopt_t none = std::nullopt;
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{4000, 500, -1500, -3000, none, none, none},
                                            {4000, 500, -1500, none, -3000, none, none},
                                            {-3000, -1500, 500, 4000, none, none, none},
                                            {500, -3000, none, none, none, 4000, -1500}}));
    EXPECT_EQ(grid.GameCount(), static_cast<std::size_t>(evening_->GameCount()));
}

TEST_F(GameGridTest, PlayersAreToldApartAsTheFilesTellKeysApart) {
    Start(kPlayerDate);
    PlayWith({1, 2, 3, 4});
    PlayWith({8, 2, 3, 4}); // "a" is A's column
    EXPECT_EQ(evening_->Grid().Players(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(evening_->Grid().Amount(1, 0), 4000);
}

TEST_F(GameGridTest, AColumnStaysWhenItsOnlyRowIsTakenBack) {
    Start(kPlayerDate);
    PlayWith({1, 2, 3, 4});
    PlayWith({1, 2, 3, 5});
    evening_->TakeBackLastGame();
    EXPECT_EQ(evening_->Grid().Players(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(Rows(evening_->Grid()), (std::vector<Row>{{4000, 500, -1500, -3000, std::nullopt}}));
}
