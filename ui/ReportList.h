#pragma once

#include "evening/StoredLines.h"

#include <QListView>
#include <QStringList>

class StoredLinesModel;

// A plain list box that only displays stored lines: unsorted, single
// selection, no editing, list font the window font's family at 15 px with
// items 15 px high. It keeps the lines as their code page 932 bytes and decodes only the
// rows it draws, so years of day sheets fill it at once.
class ReportList : public QListView {
    Q_OBJECT

public:
    ReportList(const QString& name, QWidget* parent);

    void clear();
    // Replaces the whole content by these code page 932 lines.
    void setLines(evening::StoredLines cp932Lines);
    // Every line as shown.
    QStringList lines() const;

private:
    StoredLinesModel* model_;
};
