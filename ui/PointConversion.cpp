/*
 * Builds the four-seat entry window with its buttons and menu, loads participants and rules at
 * start-up, and handles name selection, clearing, closing and the opening of the side windows.
 * Construction runs in a fixed order: controls and menu are made before they are connected, and
 * the store is loaded before FormCreate reads from it. User commands reach their handlers through
 * Run. Choosing a name goes through CheckSeatName and then LoadSeatTotal, which share the seat's
 * total label and its SeatResults entry and keep the two equal.
 */
#include "ui/PointConversion.h"

#include "platform/qt/DropDownList.h"
#include "platform/qt/FixedWindow.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ShortcutRouter.h"
#include "storage/Ledger.h"
#include "ui/AddMember.h"
#include "ui/ComboBoxGuards.h"
#include "ui/MoneyText.h"
#include "ui/NameText.h"
#include "ui/Rule.h"
#include "ui/ShowHistory.h"
#include "ui/ShowToday.h"
#include "ui/ShowTodayHistory.h"
#include "ui/ShowTotal.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Left edges in pixels, 88 apart; the boxes are 81 wide, which leaves a gap of 7.
constexpr int kSeatColumns[] = {64, 152, 240, 328};
constexpr int kCaptionLeft = 16;

// "0" must stay at index 0, since resetting a box means selecting that index. After it, n stands
// at 2n-1 and -n at 2n: "3" is index 5, "-3" index 6.
const QStringList kShugiValues = {"0", "1",  "-1", "2",  "-2", "3",  "-3", "4",  "-4", "5",  "-5",
                                  "6", "-6", "7",  "-7", "8",  "-8", "9",  "-9", "10", "-10"};

// Seats count from 1 and the array from 0, so seat 3 gives 240. A seat outside 1 to 4 would read
// past the array.
int SeatLeft(int seat) {
    return kSeatColumns[seat - 1];
}

// A label in the window font, bold, sized to its text.
QLabel* BoldLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  int pixelHeight) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    label->setFont(font);
    label->move(at);
    // Sized last, because the size depends on the font set above.
    label->adjustSize();
    return label;
}

// Returns the widget with its own type, so that creating, naming and placing it fit in one
// assignment.
template <class Widget> Widget* Place(Widget* widget, const QString& name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

// The store is built from the context parameter, not from context_: EXINIFile is declared before
// context_ and is therefore initialised first, whatever the order written here.
TfrmMAIN::TfrmMAIN(AppContext& context, Forms& forms, QWidget* parent)
    : QMainWindow(parent), EXINIFile(context.applicationDir, context.executableName),
      context_(context), forms_(forms) {
    setObjectName("frmMAIN");
    // The window font first: the controls then take it as they are made,
    // instead of every one of them (and the menu bar) laying out again.
    SetUpFixedWindow(this, QStringLiteral("点数変換"), QSize(506, 159));
    CreateControls();
    CreateMenu();
    ConnectCommands();
    new ShortcutRouter(this, menuOption, this);
    // An unreadable file must not stop start-up: it is shown and start-up goes on.
    Run([this] { EXINIFile.Loaded(); });
    // A Run of its own: if both calls shared one, an exception from Loaded would skip FormCreate
    // and leave the name boxes empty.
    Run([this] { FormCreate(); });
}

void TfrmMAIN::CreateControls() {
    // The controls are children of client, which the window owns as its central widget. Qt deletes
    // them with it, so the raw pointers in the members need no delete.
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(506, 159);
    setCentralWidget(client);

    lblName = BoldLabel(client, "lblName", QStringLiteral("名前"), {kCaptionLeft, 8}, 16);
    lblPoint = BoldLabel(client, "lblPoint", QStringLiteral("点数"), {kCaptionLeft, 40}, 16);
    lblHappy = BoldLabel(client, "lblHappy", QStringLiteral("祝儀"), {kCaptionLeft, 72}, 16);
    lblNow = BoldLabel(client, "lblNow", QStringLiteral("金額"), {kCaptionLeft, 104}, 16);
    lblTotal = BoldLabel(client, "lblTotal", QStringLiteral("合計"), {kCaptionLeft, 128}, 16);

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const QString n = QString::number(seat);
        const int left = SeatLeft(seat);
        NameBoxes[seat] = Place(new QComboBox(client), "cmbName" + n, {left, 8, 81, 20});
        PointEdits[seat] = Place(new QLineEdit("0", client), "edtPoint" + n, {left, 40, 81, 20});
        ShugiBoxes[seat] = Place(new QComboBox(client), "cmbHappy" + n, {left, 72, 81, 20});
        ShugiBoxes[seat]->addItems(kShugiValues);
        ShugiBoxes[seat]->setCurrentIndex(0);
        AmountLabels[seat] = BoldLabel(client, "lblNow" + n, MoneyText(0), {left, 104}, 15);
        TotalLabels[seat] = BoldLabel(client, "lblTotal" + n, MoneyText(0), {left, 128}, 15);
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        for (QComboBox* box : {NameBoxes[seat], ShugiBoxes[seat]}) {
            OpenListBelow(box);
            IgnoreWheelUnlessFocused(box);
        }
    }
    SwitchOffTypeAhead(NameBoxes[1]);

    btnStart =
        Place(new QPushButton(QStringLiteral("計算開始"), client), "btnStart", {424, 8, 65, 25});
    btnClear =
        Place(new QPushButton(QStringLiteral("クリア"), client), "btnClear", {424, 40, 65, 25});
    btnDelete =
        Place(new QPushButton(QStringLiteral("削除"), client), "btnDelete", {424, 72, 65, 25});
    btnEnd = Place(new QPushButton(QStringLiteral("終了"), client), "btnEnd", {424, 104, 65, 25});
    btnClear->setEnabled(false);
    btnDelete->setEnabled(false);

    // Names, points, the four buttons, and only then the shugi boxes.
    QList<QWidget*> tabOrder;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << NameBoxes[seat];
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << PointEdits[seat];
    tabOrder << btnStart << btnClear << btnDelete << btnEnd;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tabOrder << ShugiBoxes[seat];
    // Each call puts the second widget directly after the first, so the pairs must be linked from
    // front to back; 16 widgets take 15 calls.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TfrmMAIN::CreateMenu() {
    menuOption = menuBar();
    menuOption->setObjectName("menuOption");

    // A menu's name and shortcut go on its menuAction(), the action that stands for it in the menu
    // bar. An empty QKeySequence means no shortcut.
    auto addMenu = [this](const char* name, const QString& caption, const QKeySequence& key) {
        QMenu* menu = menuOption->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menu->menuAction()->setShortcut(key);
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };

    File1 = addMenu("File1", QStringLiteral("ファイル(&F)"), QKeySequence("Ctrl+F"));
    N3 = addItem(File1, "N3", QStringLiteral("計算開始(&S)"), QKeySequence("Ctrl+S"));
    N5 = addItem(File1, "N5", QStringLiteral("クリア(&C)"), QKeySequence("Ctrl+C"));
    Exit1 = addItem(File1, "Exit1", QStringLiteral("終了(&X)"), QKeySequence("Ctrl+X"));
    N1 = addMenu("N1", QStringLiteral("設定(&O)"), QKeySequence("Ctrl+O"));
    N2 = addItem(N1, "N2", QStringLiteral("ルール(&R)"), QKeySequence("Ctrl+R"));
    N4 = addItem(N1, "N4", QStringLiteral("参加者追加(&A)"), QKeySequence("Ctrl+A"));
    Show1 = addMenu("Show1", QStringLiteral("表示(&S)"), QKeySequence());
    N6 = addItem(Show1, "N6", QStringLiteral("本日小計(&D)"), QKeySequence("Ctrl+D"));
    U1 = addItem(Show1, "U1", QStringLiteral("本日履歴(&U)"), QKeySequence("Ctrl+U"));
    N7 = addItem(Show1, "N7", QStringLiteral("小計履歴(&H)"), QKeySequence("Ctrl+H"));
    T1 = addItem(Show1, "T1", QStringLiteral("総計(&T)"), QKeySequence("Ctrl+T"));
    V1 = addMenu("V1", QStringLiteral("バージョン(&V)"), QKeySequence());
    Ver2001 = addItem(V1, "Ver2001", QStringLiteral("Ver1.0.2"), QKeySequence());
    N5->setEnabled(false);
    // This item is never connected to a command; it only displays its caption.
    Ver2001->setEnabled(false);
}

void TfrmMAIN::ConnectCommands() {
    // seat is captured by value, because the loop variable is gone by the time a signal arrives.
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        // activated is the user's own selection; programmatic changes raise nothing.
        connect(NameBoxes[seat], &QComboBox::activated, this,
                [this, seat] { Run([this, seat] { cmbNameChange(seat); }); });
    }
    // Exceptions must not pass through Qt's signal delivery, so a command added here needs the
    // same Run wrapper.
    connect(btnStart, &QPushButton::clicked, this, [this] { Run([this] { btnStartClick(); }); });
    connect(N3, &QAction::triggered, this, [this] { Run([this] { N3Click(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { Run([this] { btnDeleteClick(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Run([this] { btnClearClick(); }); });
    connect(N5, &QAction::triggered, this, [this] { Run([this] { N5Click(); }); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { Run([this] { btnEndClick(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { Run([this] { Exit1Click(); }); });
    connect(N2, &QAction::triggered, this, [this] { Run([this] { N2Click(); }); });
    connect(N4, &QAction::triggered, this, [this] { Run([this] { N4Click(); }); });
    connect(N6, &QAction::triggered, this, [this] { Run([this] { N6Click(); }); });
    connect(U1, &QAction::triggered, this, [this] { Run([this] { U1Click(); }); });
    connect(N7, &QAction::triggered, this, [this] { Run([this] { N7Click(); }); });
    connect(T1, &QAction::triggered, this, [this] { Run([this] { T1Click(); }); });
}

void TfrmMAIN::FormCreate() {
    // LoadSeatTotal uses this stored key instead of asking the clock again, so it does not change
    // to another day's sheet by itself at midnight.
    DaySheetKey = FormDaySheetKey(context_.clock);
    GameCount = 0;

    const std::vector<std::string> participants = ReadParticipants(EXINIFile);
    // All four boxes get the same names in the same order. CheckSeatName relies on this when it
    // compares indexes instead of names.
    for (QComboBox* box : NameBoxes) {
        box->clear();
        // The empty name takes index 0, so participants begin at 1 and an index of 0 or less means
        // that nobody is seated.
        AddNameItem(box, "");
        for (const std::string& name : participants)
            AddNameItem(box, name);
        // Qt selects the first item added to an empty box; -1 takes that selection back.
        box->setCurrentIndex(-1);
    }

    const RuleCodes codes = ReadRuleCodes(EXINIFile, kStartupRuleDefaults);
    // A failed load does not stop start-up. The user is told to set the rules, with the
    // first-start text unless First is 1.
    if (!LoadRuleSet(RuleSet, codes)) {
        // Rules stored once but unusable are set again like on a first start.
        Boxes().Information(
            codes.First == 1
                ? QStringLiteral(
                      "保存されているルールが正しくないため、ルールを設定し直してください。")
                : QStringLiteral("初回起動のためルールを設定してください。"),
            BoxButtons::Yes);
    }

    // The names and the column count describe the same grid, so they are reset together.
    HistoryNames.clear();
    HistoryColumnCount = 0;
}

void TfrmMAIN::btnEndClick() {
    if (Boxes().Confirm(QStringLiteral("『雀望録』を終了しますか？")) == BoxAnswer::Yes)
        close();
}

void TfrmMAIN::Exit1Click() {
    if (Boxes().Confirm(QStringLiteral("アプリケーションを終了しますか？")) == BoxAnswer::Yes)
        close();
}

// Asks nothing itself: the questions belong to btnEndClick and Exit1Click, and a close by another
// route is accepted without one.
void TfrmMAIN::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

// The check must come first, as it may undo the choice. If seat 2 picks index 3 while seat 1 has
// it, seat 2 goes to -1, and LoadSeatTotal then returns at once and leaves the total at 0.
void TfrmMAIN::cmbNameChange(int seat) {
    CheckSeatName(seat);
    LoadSeatTotal(seat);
}

void TfrmMAIN::CheckSeatName(int seat) {
    // Zeroed before any return below, so an emptied or refused seat does not keep the previous
    // player's total.
    ShowMoney(TotalLabels[seat], 0);
    SeatResults[seat].DayTotal = 0;

    const int selected = NameBoxes[seat]->currentIndex();
    // Unseated boxes are not compared, so several seats may be empty at the same time.
    if (selected <= 0)
        return;
    for (int other = 1; other <= kSeatCount; ++other) {
        if (other != seat && NameBoxes[other]->currentIndex() == selected) {
            Boxes().Warning(QStringLiteral("同じ名前が選択されています。"));
            // A change made by code does not raise activated, so this does not start cmbNameChange
            // again.
            NameBoxes[seat]->setCurrentIndex(-1);
            return;
        }
    }
}

void TfrmMAIN::LoadSeatTotal(int seat) {
    if (NameBoxes[seat]->currentIndex() <= 0)
        return;
    const std::string name = SelectedNameBytes(NameBoxes[seat]);
    // The comparison is per seat: a player of the last game who now sits in a different seat
    // counts as someone else.
    const bool lastGamesPlayer = name == SeatResults[seat].Name;
    // The last game's player seated again gets the day-sheet value back, so the
    // next game's total starts from it; the take-back of that game stays possible.
    const std::int32_t value = ReadDaySheetValue(EXINIFile, DaySheetKey, name);
    ShowMoney(TotalLabels[seat], value);
    SeatResults[seat].DayTotal = value;
    // This only switches the button off. Choosing the earlier player again does not bring it back,
    // and an emptied seat returns above without touching it.
    if (!lastGamesPlayer)
        btnDelete->setEnabled(false);
}

// Names and totals are left alone, so the same players can go on to another game. The values match
// those CreateControls starts with.
void TfrmMAIN::ClearEntryRow() {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        PointEdits[seat]->setText("0");
        ShugiBoxes[seat]->setCurrentIndex(0);
        ShowMoney(AmountLabels[seat], 0);
    }
}

// Each clear command disables only the control it belongs to: this one leaves the menu item N5 as
// it was, and N5Click leaves the button.
void TfrmMAIN::btnClearClick() {
    ClearEntryRow();
    btnClear->setEnabled(false);
}

void TfrmMAIN::N5Click() {
    ClearEntryRow();
    N5->setEnabled(false);
}

// The side windows: each window's own opening steps.
void TfrmMAIN::N2Click() {
    // forms_ is a reference whose pointers are read at the click. The side windows may therefore
    // be made after this window, but must exist before their command runs.
    forms_.frmRule->Open();
}

void TfrmMAIN::N4Click() {
    forms_.frmADDMember->Open();
}

void TfrmMAIN::N6Click() {
    forms_.frmToday->Open();
}

void TfrmMAIN::U1Click() {
    forms_.frmTodayHistory->Open();
}

void TfrmMAIN::N7Click() {
    forms_.frmHistory->Open();
}

void TfrmMAIN::T1Click() {
    forms_.frmTotal->Open();
}
