#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace core {
class TumIslemlerNotifier;
}

namespace shell {

//! The all-operations page: the modules' operation buttons under their group headings, a search
//! over them and favourites; a button opens its page.
class CoreTumIslemlerPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CoreTumIslemlerPage(QWidget *parent = nullptr);
    ~CoreTumIslemlerPage() override;

    core::TumIslemlerNotifier &notifier() { return *m_notifier; }

private:
    void rebuild();

    std::unique_ptr<core::TumIslemlerNotifier> m_notifier;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace shell
