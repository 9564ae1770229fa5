#include "frontend/shell/settings_store.h"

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

}  // namespace kostra::shell
