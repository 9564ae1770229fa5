#pragma once
// The per-user settings store of the recent-files list: text values by section and key. The
// program keeps them in an INI file through QSettings ("Zorovav", "Zorovav"); tests in memory.
#include <QSettings>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace kostra::shell {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Empty when the key is missing.
    virtual QString value(const QString& section, const QString& key) const = 0;
    virtual void setValue(const QString& section, const QString& key, const QString& value) = 0;
    // Runs `step` as one change of the store: it reads what is stored at that moment, also by
    // another instance of the program, and no other instance changes the store meanwhile.
    virtual void change(const std::function<void()>& step) { step(); }
};

class QtSettingsStore : public SettingsStore {
  public:
    // The user's INI file of the organisation and application "Zorovav".
    QtSettingsStore();
    // A given INI file.
    explicit QtSettingsStore(const QString& ini_path);
    QString value(const QString& section, const QString& key) const override;
    void setValue(const QString& section, const QString& key, const QString& value) override;
    // Under a lock file beside the INI file, between a reload and a write of it.
    void change(const std::function<void()>& step) override;

  private:
    std::unique_ptr<QSettings> settings_;
};

class MemorySettingsStore : public SettingsStore {
  public:
    QString value(const QString& section, const QString& key) const override {
        auto it = values_.find({section, key});
        return it == values_.end() ? QString() : it->second;
    }
    void setValue(const QString& section, const QString& key, const QString& value) override {
        values_[{section, key}] = value;
    }
    std::size_t size() const { return values_.size(); }

  private:
    std::map<std::pair<QString, QString>, QString> values_;
};

}  // namespace kostra::shell
