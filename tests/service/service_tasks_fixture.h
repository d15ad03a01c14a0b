#pragma once
// A data directory with the firms ABC and XYZ, the workstation on November 2017 and the
// special-tasks form's codes as delivered; a helper writes the import sheets.
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/sheet/xlsx_writer.h"
#include "service/service_tasks_form.h"
#include "support/firm_month.h"

namespace dax::service {

class ServiceTasksData : public testing::FirmMonthData {
protected:
    ServiceTasksData() : FirmMonthData("201711") {}

    static ServiceCodes delivered() { return {"6153", "PAVÉRU", "5396", "KORPA", "QT5396", "VBZ"}; }

    // A workbook whose first row holds the writer's headings (the review deletes it) and then
    // the rows, each padded with empty cells to `columns`.
    std::string workbook(const std::vector<std::vector<std::string>>& rows, std::size_t columns) {
        const auto path = work_.path() / ("sheet" + std::to_string(++sheets_) + ".xlsx");
        std::vector<platform::sheet::SheetColumn> cols;
        for (std::size_t i = 0; i < columns; ++i)
            cols.push_back({"c" + std::to_string(i + 1)});
        platform::sheet::XlsxWriter w(path, cols);
        for (const auto& r : rows) {
            platform::sheet::Row row(columns);
            for (std::size_t i = 0; i < r.size(); ++i)
                if (!r[i].empty()) row[i] = r[i];
            w.row(row);
        }
        w.commit();
        return path.string();
    }

    std::string field(const std::string& table, const std::string& where, const std::string& f,
                      const std::string& key) {
        const auto rows = db_->select(table, f, {where, {key}});
        return rows.empty() ? std::string("<none>") : text::trim_right(rows.front().text(0));
    }

    int sheets_ = 0;
};

} // namespace dax::service
