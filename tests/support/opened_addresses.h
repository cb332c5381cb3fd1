#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

/// Takes the place of the web browser while it lives, and keeps every web address that the program asks to open.
class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    OpenedAddresses();
    ~OpenedAddresses() override;

    [[nodiscard]] const QStringList& Addresses() const { return addresses_; }

public slots:
    void Open(const QUrl& address);

private:
    QStringList addresses_;
};
