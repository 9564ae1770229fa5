#include "frontend/shell/settings_store.h"

#include <QLockFile>

namespace kostra::shell {

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Zorovav"), QStringLiteral("Zorovav"))) {
}

QtSettingsStore::QtSettingsStore(const QString& ini_path)
    : settings_(std::make_unique<QSettings>(ini_path, QSettings::IniFormat)) {}

QString QtSettingsStore::value(const QString& section, const QString& key) const {
    return settings_->value(section + QLatin1Char('/') + key).toString();
}

void QtSettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    settings_->setValue(section + QLatin1Char('/') + key, value);
    settings_->sync();
}

void QtSettingsStore::change(const std::function<void()>& step) {
    // QSettings locks the file only while it writes; the lock here spans read, change and write.
    QLockFile lock(settings_->fileName() + QStringLiteral(".change.lock"));
    lock.setStaleLockTime(0);  // stale when its holder no longer runs
    const bool locked = lock.tryLock(5000);
    settings_->sync();  // what another instance stored meanwhile
    step();
    settings_->sync();
    if (locked) lock.unlock();
}

}  // namespace kostra::shell
