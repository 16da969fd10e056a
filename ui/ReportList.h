#pragma once

#include <QListView>
#include <QStringList>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class StoredLinesModel;

// Code page 932 lines kept end to end in one buffer, so that tens of thousands
// of lines cost a few allocations.
class StoredLines {
public:
    StoredLines() = default;
    explicit StoredLines(const std::vector<std::string>& lines);

    void Add(std::string_view line);
    std::size_t Count() const { return ends_.size(); }
    std::string_view operator[](std::size_t index) const;

private:
    std::string bytes_;
    std::vector<std::size_t> ends_; // where each line ends in bytes_
};

// A plain list box that only displays stored lines: unsorted, single
// selection, no editing, list font "ＭＳ Ｐゴシック" 15 px with items 15 px
// high. It keeps the lines as their code page 932 bytes and decodes only the
// rows it draws, so years of day sheets fill it at once.
class ReportList : public QListView {
    Q_OBJECT

public:
    ReportList(const QString& name, QWidget* parent);

    void Clear();
    // Replaces the whole content by these code page 932 lines.
    void SetLines(StoredLines cp932Lines);
    void SetLines(const std::vector<std::string>& cp932Lines);
    // Every line as shown.
    QStringList Lines() const;

private:
    StoredLinesModel* model_;
};
