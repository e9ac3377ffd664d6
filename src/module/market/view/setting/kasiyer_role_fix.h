#pragma once

// `KasiyerRoleFix`: under the staff role "Cashier" of the permission editor, the cashier
// definitions of the staff user being edited, read from the user's record ("kasiyerSubeleri"):
// a block per branch to edit or delete, and the button that defines one more. After each change
// the permission editor reads the user again and builds this page anew with the new record.

#include "core/model/server_record.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class QProgressBar;

namespace market {

class KasiyerCard;

class KasiyerRoleFix final : public QWidget
{
    Q_OBJECT
public:
    //! Reads the staff user again; the default asks the permission editor around the page.
    using Refresh = std::function<void(QWidget *page)>;

    explicit KasiyerRoleFix(core::ServerRecord staffUser, KasiyerEkleForm::Calls calls = {},
                            KasiyerSilCall remove = {}, Refresh refresh = {},
                            QWidget *parent = nullptr);

    //! The user's definitions as the record holds them (entries without a class left out).
    static QList<core::ServerRecord> definitionsOf(const core::ServerRecord &staffUser);

    bool isLoading() const { return m_loading; }
    //! Null for a user who is neither administrator nor cashier.
    QWidget *defineButton() const { return m_define; }
    QWidget *warning() const { return m_warning; }
    KasiyerCard *card() const { return m_card; }

    QCoro::Task<> create();
    QCoro::Task<> edit(core::ServerRecord definition);
    QCoro::Task<> remove(core::ServerRecord definition);

private:
    void setLoading(bool loading);
    void refresh();

    core::ServerRecord m_user;
    KasiyerEkleForm::Calls m_calls;
    KasiyerSilCall m_remove;
    Refresh m_refresh;
    bool m_loading = false;
    QList<core::ServerRecord> m_definitions;
    QProgressBar *m_bar = nullptr;
    QWidget *m_warning = nullptr;
    QWidget *m_define = nullptr;
    KasiyerCard *m_card = nullptr;
};

//! The role page for the permission editor's "Cashier" role.
QWidget *createKasiyerRoleFix(const core::ServerRecord &staffUser);

} // namespace market
