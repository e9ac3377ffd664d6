#pragma once

// The CRM module's query builder: the same query as the intelligence builder over the CRM
// schema, as a form of numbered sections (table, joins, columns, filters, ordering, grouping).
// It runs and exports but does not save. The CRM home opens it as "DatasetBuilder".

#include "module/intelligence/public/dataset/dataset_api.h"
#include "module/intelligence/view/builder/builder_kit.h"
#include "module/intelligence/view/builder/filter_editor.h"

class QComboBox;
class QVBoxLayout;

namespace intelligence::builder {

class CrmDatasetBuilderPage final : public BuilderHost
{
    Q_OBJECT
public:
    explicit CrmDatasetBuilderPage(QWidget *parent = nullptr);
    void changed(Change change) override;
    QCoro::Task<> load();
    void chooseMainTable(const QString &table);

private:
    void rebuildForm();
    QWidget *tableSection();
    QWidget *joinsSection();
    QWidget *columnsSection();
    QWidget *filtersSection();
    //! A rule's column choice over every column of the main table and the joins, with the
    //! column's description and the rule's pointer path under it.
    bool ruleLead(QFrame *row, QHBoxLayout *line, QVBoxLayout *under, const GroupPath &path,
                  int rule);
    QWidget *sortingSection();
    QWidget *groupBySection();
    QWidget *section(const QString &title, QWidget *trailing = nullptr);
    void later(std::function<void()> step);

    FilterEditor m_filters;
    DatasetBuilderApi m_api;
    QWidget *m_settingsButton = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_formLayout = nullptr;
};

} // namespace intelligence::builder
