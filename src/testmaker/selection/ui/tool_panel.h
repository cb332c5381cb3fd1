#pragma once

#include <QWidget>

#include "platform/widgets/commands.h"

class QAbstractButton;
struct LayoutItem;

/// A strip that folds out below the suite's toolbar. Its button and Esc close it.
class ToolPanel : public QWidget {
    Q_OBJECT

public:
    /// Shows the panel, ready for typing.
    virtual void Open();
    void Close();

signals:
    void Closed();

protected:
    explicit ToolPanel(const QString& name);
    /// Lays the content out beside a close button of that name.
    void SetContent(const LayoutItem& content, const QString& closeName);
};
