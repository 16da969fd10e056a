#pragma once

#include <QListView>
#include <QStringList>

#include <string>
#include <vector>

class QStringListModel;

// A plain list box that only displays stored lines: unsorted, single
// selection, no editing, list font "ＭＳ Ｐゴシック" 15 px with items 15 px
// high. It holds its lines in a string model, so tens of thousands of lines
// fill in one step.
class ReportList : public QListView {
    Q_OBJECT

public:
    ReportList(const QString& name, QWidget* parent);

    void Clear();
    // Replaces the whole content by these code page 932 lines, decoded.
    void SetLines(const std::vector<std::string>& cp932Lines);
    // The lines as shown.
    QStringList Lines() const;

private:
    QStringListModel* model_;
};

// Code page 932 lines as Unicode, decoded in one conversion: a line break
// never occurs inside a stored line, and an undecodable byte before it gives
// the same replacement character as at the end of a line decoded alone.
QStringList DecodeLines(const std::vector<std::string>& cp932Lines);
