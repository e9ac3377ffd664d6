#pragma once

// `IntelligenceHomePage`: the module frame with six navigation items (datasets, workflows and
// four pages still to come) and the shell's no-content body, whatever the user holds.

#include "shell/module_home_page.h"

#include <functional>

namespace intelligence {

//! Opens a home item's page by key over a context; tests replace it.
using IntelligencePageOpener = std::function<void(const QString &key, core::Context context)>;

//! The page a home item or an all-operations button opens, by its key; none for another key.
QWidget *createIntelligencePage(const QString &key);

class IntelligenceHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit IntelligenceHomePage(IntelligencePageOpener opener = {}, QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

private:
    IntelligencePageOpener m_opener;
};

//! The four pages with no content yet: the toolkit's placeholder box, no server call.
class PlaceholderPage final : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &objectName, QWidget *parent = nullptr);
};

} // namespace intelligence
