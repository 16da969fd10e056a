/*
 * Turns a Report record into a modal window with one list and a close button. The record supplies
 * the names, the caption and the Evening member function that yields the lines. Opening shows the
 * window, and its show event empties and refills the list; the button and closeCommand share one
 * way back to the main window.
 */
#include "ui/ReportWindow.h"

#include "evening/Evening.h"
#include "ui/ReportList.h"

#include <QPushButton>
#include <QShowEvent>

using namespace evening;

namespace {

const QSize kClientSize(233, 313);
// Margins are 8 px: the list ends at 8 + 264 = 272, the button runs from 280 to 305 of 313, and
// (233 - 75) / 2 = 79 centres it.
const QRect kListGeometry(8, 8, 217, 264);
const QRect kCloseGeometry(79, 280, 75, 25);

} // namespace

const ReportWindow::Report ReportWindow::kToday{"todayReport", "本日分", "todayList",
                                                &Evening::TodayLines};
const ReportWindow::Report ReportWindow::kTotal{"totalReport", "総計", "totalList",
                                                &Evening::TotalLines};
const ReportWindow::Report ReportWindow::kHistory{"historyReport", "履歴", "historyList",
                                                  &Evening::HistoryLines};

ReportWindow::ReportWindow(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow,
                           const Report& report)
    : CaptionedSideWindow(boxes, mainWindow, report.objectName, QString::fromUtf8(report.caption),
                          kClientSize, Modality::Modal),
      evening_(evening), readLines_(report.readLines),
      closeButton_(new QPushButton(QStringLiteral("閉じる"), this)),
      list_(new ReportList(report.listName, this)) {
    list_->setGeometry(kListGeometry);
    list_->setAccessibleName(QString::fromUtf8(report.caption));
    closeButton_->setObjectName("closeButton");
    closeButton_->setAutoDefault(false);
    closeButton_->setGeometry(kCloseGeometry);
    setTabOrder(list_, closeButton_);
    connect(closeButton_, &QPushButton::clicked, this, &ReportWindow::closeWindow);
}

void ReportWindow::open() {
    showOverMainWindow();
    closeButton_->setFocus(Qt::OtherFocusReason);
}

void ReportWindow::closeWindow() {
    run([this] { returnToMainWindow(); });
}

void ReportWindow::fillList() {
    // Emptied before the read, so a read that throws leaves an empty list, not the lines of the
    // previous opening.
    list_->clear();
    list_->setLines((evening_.*readLines_)());
}

void ReportWindow::showEvent(QShowEvent* event) {
    CaptionedSideWindow::showEvent(event);
    // A window-system show (restored from an icon) is no opening.
    if (!event->spontaneous())
        run([this] { fillList(); });
}

void ReportWindow::closeCommand() {
    closeWindow();
}
