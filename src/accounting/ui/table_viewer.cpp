/*
 * Copies a table through a store cursor into a read-only Qt grid, one row per record and one
 * column per field, and holds the caller until the window is closed. The window shows the values
 * as they were read before it opened.
 */
#include "accounting/ui/table_viewer.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"

namespace dax::accounting::ui {

void show_table(platform::store::Database& env, const std::string& table) {
    platform::store::Cursor c = env.cursor(table);
    const auto& fields = c.def().fields;
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(table));
    // The row count is fixed here, and setItem adds no rows, so it has to cover the records walked
    // below. The dialog owns the grid and deletes it on return.
    auto* grid =
        new QTableWidget(static_cast<int>(c.count()), static_cast<int>(fields.size()), &dialog);
    QStringList headings;
    for (const auto& f : fields)
        headings << QString::fromStdString(f.name);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int row = 0;
    for (c.go_top(); !c.eof(); c.skip(), ++row)
        for (int col = 0; col < static_cast<int>(fields.size()); ++col)
            grid->setItem(row, col,
                          new QTableWidgetItem(QString::fromStdString(text::trim_right(
                              forms::text_of(c.get(fields[static_cast<std::size_t>(col)].name))))));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    dialog.resize(900, 400);
    dialog.exec();
}

} // namespace dax::accounting::ui
