// The main window: its controls and menu, and how it draws the evening.
#include "ui/MainWindow.h"

#include "platform/qt/DropDownList.h"
#include "platform/qt/FixedWindow.h"
#include "platform/qt/MenuKeys.h"
#include "ui/AddParticipantDialog.h"
#include "ui/ComboBoxGuards.h"
#include "ui/GameGridWindow.h"
#include "ui/MoneyText.h"
#include "ui/NameText.h"
#include "ui/ReportWindow.h"
#include "ui/RuleDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace evening;
using namespace scoring;

namespace {

constexpr int kSeatColumns[] = {64, 152, 240, 328};
constexpr int kCaptionLeft = 16;

const QStringList kShugiValues = {"0", "1",  "-1", "2",  "-2", "3",  "-3", "4",  "-4", "5",  "-5",
                                  "6", "-6", "7",  "-7", "8",  "-8", "9",  "-9", "10", "-10"};

int seatLeft(int seat) {
    return kSeatColumns[seat - 1];
}

// A label in the window font, bold, sized to its text.
QLabel* boldLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  int pixelHeight) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

void nameForScreenReaders(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) != nullptr)
        control->setAccessibleDescription(name);
}

template <class Widget> Widget* place(Widget* widget, const QString& name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

MainWindow::MainWindow(Evening& evening, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent), evening_(evening), boxes_(boxes) {
    setObjectName("mainWindow");
    // The window font first: the controls then take it as they are made,
    // instead of every one of them (and the menu bar) laying out again.
    setUpFixedWindow(this, QStringLiteral("点数変換"), QSize(506, 159));
    createControls();
    createMenu();
    connectCommands();
    // The point boxes are the window's edit boxes: the menu's keys act there too.
    for (int seat = 1; seat <= kSeatCount; ++seat)
        giveMenuKeysToMenu(pointEdits_[seat], menuBar()->actions());
    // An unreadable file must not stop start-up: it is shown and start-up goes on.
    run([this] { evening_.LoadStartupFile(); });
    run([this] { tellRulesToSet(evening_.ReadParticipantsAndRules()); });
}

// Side windows go first, the main window last.
MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(506, 159);
    setCentralWidget(client);

    boldLabel(client, "nameCaption", QStringLiteral("名前"), {kCaptionLeft, 8}, 16);
    boldLabel(client, "pointsCaption", QStringLiteral("点数"), {kCaptionLeft, 40}, 16);
    boldLabel(client, "shugiCaption", QStringLiteral("祝儀"), {kCaptionLeft, 72}, 16);
    boldLabel(client, "amountCaption", QStringLiteral("金額"), {kCaptionLeft, 104}, 16);
    boldLabel(client, "totalCaption", QStringLiteral("合計"), {kCaptionLeft, 128}, 16);

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const QString n = QString::number(seat);
        const int left = seatLeft(seat);
        nameBoxes_[seat] = place(new QComboBox(client), "nameBox" + n, {left, 8, 81, 20});
        pointEdits_[seat] = place(new QLineEdit("0", client), "pointEdit" + n, {left, 40, 81, 20});
        shugiBoxes_[seat] = place(new QComboBox(client), "shugiBox" + n, {left, 72, 81, 20});
        shugiBoxes_[seat]->addItems(kShugiValues);
        shugiBoxes_[seat]->setCurrentIndex(0);
        amountLabels_[seat] = boldLabel(client, "amountLabel" + n, moneyText(0), {left, 104}, 15);
        totalLabels_[seat] = boldLabel(client, "totalLabel" + n, moneyText(0), {left, 128}, 15);
        // A screen reader names each box by its seat and row; the boxes have
        // no label of their own, and a 祝儀 box would read as its value.
        // On Linux Qt names a combo box by its entry whatever it is given, so
        // a combo box carries its name as its description too.
        nameForScreenReaders(nameBoxes_[seat], n + QStringLiteral("人目の名前"));
        nameForScreenReaders(pointEdits_[seat], n + QStringLiteral("人目の点数"));
        nameForScreenReaders(shugiBoxes_[seat], n + QStringLiteral("人目の祝儀"));
        amountLabels_[seat]->setAccessibleName(n + QStringLiteral("人目の金額"));
        totalLabels_[seat]->setAccessibleName(n + QStringLiteral("人目の合計"));
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        openListBelow(nameBoxes_[seat]);
        openListBelow(shugiBoxes_[seat]);
        ignoreWheelUnlessFocused(nameBoxes_[seat]);
        ignoreWheelUnlessFocused(shugiBoxes_[seat]);
    }
    switchOffTypeAhead(nameBoxes_[1]);

    startButton_ =
        place(new QPushButton(QStringLiteral("計算開始"), client), "startButton", {424, 8, 65, 25});
    clearButton_ =
        place(new QPushButton(QStringLiteral("クリア"), client), "clearButton", {424, 40, 65, 25});
    takeBackButton_ =
        place(new QPushButton(QStringLiteral("削除"), client), "takeBackButton", {424, 72, 65, 25});
    exitButton_ =
        place(new QPushButton(QStringLiteral("終了"), client), "exitButton", {424, 104, 65, 25});
    clearButton_->setEnabled(false);
    takeBackButton_->setEnabled(false);

    // Names, points, the four buttons, and only then the shugi boxes.
    QList<QWidget*> tabOrder;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << nameBoxes_[seat];
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << pointEdits_[seat];
    tabOrder << startButton_ << clearButton_ << takeBackButton_ << exitButton_;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << shugiBoxes_[seat];
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void MainWindow::createMenu() {
    QMenuBar* mainMenu = menuBar();
    mainMenu->setObjectName("mainMenu");

    auto addMenu = [mainMenu](const char* name, const QString& caption, const QKeySequence& key) {
        QMenu* menu = mainMenu->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menu->menuAction()->setShortcut(key);
        menu->menuAction()->setShortcutContext(Qt::ApplicationShortcut);
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        // Also from the game grid, which leaves the main window open to input;
        // a modal side window or box blocks them, as it blocks the main window.
        action->setShortcutContext(Qt::ApplicationShortcut);
        return action;
    };

    // Ctrl+F and Ctrl+O belong to menus without a command of their own.
    QMenu* fileMenu = addMenu("fileMenu", QStringLiteral("ファイル(&F)"), QKeySequence("Ctrl+F"));
    startGameAction_ = addItem(fileMenu, "startGameAction", QStringLiteral("計算開始(&S)"),
                               QKeySequence("Ctrl+S"));
    clearAction_ =
        addItem(fileMenu, "clearAction", QStringLiteral("クリア(&C)"), QKeySequence("Ctrl+C"));
    exitAction_ =
        addItem(fileMenu, "exitAction", QStringLiteral("終了(&X)"), QKeySequence("Ctrl+X"));
    QMenu* settingsMenu =
        addMenu("settingsMenu", QStringLiteral("設定(&O)"), QKeySequence("Ctrl+O"));
    ruleAction_ =
        addItem(settingsMenu, "ruleAction", QStringLiteral("ルール(&R)"), QKeySequence("Ctrl+R"));
    addParticipantAction_ = addItem(settingsMenu, "addParticipantAction",
                                    QStringLiteral("参加者追加(&A)"), QKeySequence("Ctrl+A"));
    QMenu* viewMenu = addMenu("viewMenu", QStringLiteral("表示(&S)"), QKeySequence());
    todaySubtotalAction_ = addItem(viewMenu, "todaySubtotalAction", QStringLiteral("本日小計(&D)"),
                                   QKeySequence("Ctrl+D"));
    gameGridAction_ =
        addItem(viewMenu, "gameGridAction", QStringLiteral("本日履歴(&U)"), QKeySequence("Ctrl+U"));
    subtotalHistoryAction_ = addItem(viewMenu, "subtotalHistoryAction",
                                     QStringLiteral("小計履歴(&H)"), QKeySequence("Ctrl+H"));
    grandTotalAction_ =
        addItem(viewMenu, "grandTotalAction", QStringLiteral("総計(&T)"), QKeySequence("Ctrl+T"));
    QMenu* versionMenu = addMenu("versionMenu", QStringLiteral("バージョン(&V)"), QKeySequence());
    QAction* versionAction =
        addItem(versionMenu, "versionAction", QStringLiteral("Ver1.0.2"), QKeySequence());
    clearAction_->setEnabled(false);
    versionAction->setEnabled(false); // it only shows the version
}

void MainWindow::connectCommands() {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        // activated is the user's own choice; the program's changes raise nothing.
        connect(nameBoxes_[seat], &QComboBox::activated, this, [this, seat] { seatPlayer(seat); });
    }
    connect(startButton_, &QPushButton::clicked, this, &MainWindow::startGame);
    connect(startGameAction_, &QAction::triggered, this, &MainWindow::startGame);
    connect(takeBackButton_, &QPushButton::clicked, this, &MainWindow::takeBackLastGame);
    connect(clearButton_, &QPushButton::clicked, this, &MainWindow::clearEntryRowByButton);
    connect(clearAction_, &QAction::triggered, this, &MainWindow::clearEntryRowByMenu);
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitByButton);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::exitByMenu);
    connect(ruleAction_, &QAction::triggered, this, &MainWindow::openRuleDialog);
    connect(addParticipantAction_, &QAction::triggered, this,
            &MainWindow::openAddParticipantDialog);
    connect(todaySubtotalAction_, &QAction::triggered, this, &MainWindow::showTodaySubtotal);
    connect(gameGridAction_, &QAction::triggered, this, &MainWindow::showGameGrid);
    connect(subtotalHistoryAction_, &QAction::triggered, this, &MainWindow::showSubtotalHistory);
    connect(grandTotalAction_, &QAction::triggered, this, &MainWindow::showGrandTotal);
}

void MainWindow::showEvening() {
    showNameChoices();
    showAmountsAndTotals();
    showOpenCommands();
    if (gameGridWindow_)
        gameGridWindow_->showGames();
}

// Every name box offers the same choices; names registered since only ever
// come at the end. Each new name is converted once for all the boxes.
void MainWindow::showNameChoices() {
    const std::vector<std::string>& choices = evening_.NameChoices();
    for (auto choice = static_cast<std::size_t>(nameBoxes_[1]->count()); choice < choices.size();
         ++choice) {
        const QString name = nameForDisplay(choices[choice]);
        const QByteArray storedName = QByteArray::fromStdString(choices[choice]);
        for (int seat = 1; seat <= kSeatCount; ++seat)
            nameBoxes_[seat]->addItem(name, storedName);
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (nameBoxes_[seat]->currentIndex() != evening_.Row().nameChoice[seat])
            nameBoxes_[seat]->setCurrentIndex(evening_.Row().nameChoice[seat]);
    }
}

void MainWindow::showAmountsAndTotals() {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        showMoney(amountLabels_[seat], evening_.Row().amount[seat]);
        showMoney(totalLabels_[seat], evening_.Row().total[seat]);
    }
}

void MainWindow::showOpenCommands() {
    const OpenCommands& open = evening_.Commands();
    takeBackButton_->setEnabled(open.takeBack);
    clearButton_->setEnabled(open.clearButton);
    clearAction_->setEnabled(open.clearMenuItem);
    todaySubtotalAction_->setEnabled(open.todaySubtotal);
}
