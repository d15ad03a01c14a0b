/*
 * Ten times a second, walks the visible top-level windows and turns each into text lines, one per
 * box, tab or grid row that shows. The text of the last round is kept, so a file is written only
 * when its window's lines change and removed once the window is gone. The work runs from a timer
 * in the event loop, so nothing is written while that loop is blocked.
 */
#include "app/ui/widget_map.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegion>
#include <QSaveFile>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>

namespace dax::app::ui {

namespace {

class WidgetMap : public QObject {
public:
    WidgetMap(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
        QDir().mkpath(folder_);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { write(); });
        timer->start(100);
    }

private:
    // The part of the widget that shows (a box scrolled away shows none), inside its window.
    static QRect shown_rect(const QWidget* w, const QRect& in_widget) {
        // visibleRegion() leaves out what parents clip or siblings cover, so a half hidden box
        // gives only its visible part. The corner is then moved from widget to window coordinates.
        const QRect part = w->visibleRegion().boundingRect() & in_widget;
        if (part.isEmpty()) return {};
        return QRect(w->mapTo(w->window(), part.topLeft()), part.size());
    }

    static void add(QString& lines, const QString& name, const QRect& r) {
        if (r.isEmpty()) return;
        lines += QStringLiteral("%1 %2 %3 %4 %5\n")
                     .arg(name)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }

    static QString lines_of(const QWidget* window) {
        QString lines;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            // A dialog over the window is a window of its own, with a file of its own.
            if (!w->isVisible() || w->window() != window) continue;
            if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
                // The mnemonic mark goes and blanks become underscores, so the name stays one word
                // in a line split at blanks: "Cég &neve" gives "tab:Cég_neve".
                for (int i = 0; i < bar->count(); ++i)
                    add(lines, "tab:" + bar->tabText(i).remove('&').replace(' ', '_'),
                        shown_rect(bar, bar->tabRect(i)));
                continue;
            }
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith("qt_")) continue;
            add(lines, name, shown_rect(w, w->rect()));
            // A grid's rows as "grid:1", "grid:2", ... across the whole row.
            if (const auto* grid = qobject_cast<const QTableView*>(w); grid && grid->model()) {
                const QWidget* port = grid->viewport();
                // Rows are counted from the model's first, not from the first one in view, and
                // only the first 100 are looked at. Row y 30, height 20, in a viewport 40 high is
                // cut to height 10.
                for (int r = 0; r < std::min(grid->model()->rowCount(), 100); ++r) {
                    const QRect cell = grid->visualRect(grid->model()->index(r, 0));
                    add(lines, name + ":" + QString::number(r + 1),
                        shown_rect(port, QRect(0, cell.y(), port->width(), cell.height())));
                }
            }
        }
        return lines;
    }

    void write() {
        std::map<WId, QString> now;
        // internalWinId() is 0 for a window without a native handle; winId() would create one just
        // by asking.
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->internalWinId())
                now[window->internalWinId()] = lines_of(window);
        for (const auto& [id, lines] : written_)
            if (!now.count(id)) QFile::remove(path(id));
        for (const auto& [id, lines] : now) {
            const auto it = written_.find(id);
            if (it != written_.end() && it->second == lines) continue;
            // Written whole and then renamed, so that a scenario never reads half a file.
            QSaveFile file(path(id));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(lines.toUtf8());
                file.commit();
            }
        }
        written_ = std::move(now);
    }

    QString path(WId id) const { return folder_ + "/" + QString::number(id); }

    QString folder_;
    std::map<WId, QString> written_;
};

} // namespace

void start_widget_map(QObject* parent) {
    const QString folder = qEnvironmentVariable("DAX_WIDGET_MAP");
    // The parent owns the object, and the object owns its timer, so both end with the parent.
    if (!folder.isEmpty()) new WidgetMap(folder, parent);
}

} // namespace dax::app::ui
