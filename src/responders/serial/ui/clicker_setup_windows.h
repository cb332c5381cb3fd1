#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class ClickerReader;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class ResponderServices;

/// Runs a window until it has gone, on the program's window stack.
using RunWindow = std::function<void(QWidget&)>;

/// "Custom Wand Setup": finds the clicker receivers. Every port on which a whole packet arrives is listed with its
/// line settings, and the remote pressed becomes the teacher's. On closing with a receiver listed, the reader is
/// registered and the ports' settings and the teacher's remote are stored.
class ClickerSetupWindow : public QWidget {
    Q_OBJECT

public:
    ClickerSetupWindow(ResponderServices& services, std::shared_ptr<ClickerReader> reader, QWidget* parent = nullptr);
    ~ClickerSetupWindow() override;

    /// An option row whose choice is applied to the ports not yet detected; the first choice is applied now.
    void AddOption(const QString& description, const QStringList& choices, int field);
    /// Closes without registering or storing.
    void CloseWithoutSaving();
    [[nodiscard]] int Listed() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Refresh();
    void ApplyChoice(int field, const QString& value);

    ResponderServices& services_;
    std::shared_ptr<ClickerReader> reader_;
    bool withoutSaving_ = false;
    std::vector<QString> portSettings_;
    QListWidget* active_;
    QWidget* options_;
    QLineEdit* teacher_;
};

/// "Wand Settings": restores the clicker receivers' stored settings, lists them and shows each test press. OK keeps
/// them and registers the reader; Reconfigure opens the set-up in its place.
class ClickerResumeWindow : public QWidget {
    Q_OBJECT

public:
    ClickerResumeWindow(ResponderServices& services, std::shared_ptr<ClickerReader> reader,
                        std::function<void()> reconfigure, QWidget* parent = nullptr);
    ~ClickerResumeWindow() override;

    [[nodiscard]] int Restored() const { return restored_; }
    void Ok();
    void CloseWithoutSaving();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ResponderServices& services_;
    std::shared_ptr<ClickerReader> reader_;
    std::function<void()> reconfigure_;
    int restored_ = 0;
    bool withoutSaving_ = false;
    bool registered_ = false;
    QLabel* press_;
    QListWidget* restoredList_;
    QLineEdit* teacher_;
};

/// The clicker set-up: the settings window first, the set-up window in its place on Reconfigure.
void RunClickerSetup(ResponderServices& services, const RunWindow& run, QWidget* parent = nullptr);

/// The first-run question when the clickers' software is installed; Yes runs the set-up. True when chosen.
bool OfferClickers(ResponderServices& services, const RunWindow& run, QWidget* parent = nullptr);

/// Gives a clicker reader, kept by the receiver input once registered, to whoever holds the shared pointer.
void RegisterClickerReader(ResponderServices& services, const std::shared_ptr<ClickerReader>& reader);

/// A teacher box's text as the teacher's clicker; otherwise the last ID pressed goes back in and the teacher is told.
void CheckTeacherBox(QLineEdit& box, ClickerReader& reader, QWidget* parent);
