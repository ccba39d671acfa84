#pragma once

#include "platform/Defaults.h"

#include <map>
#include <memory>

namespace deze::sim {

// User defaults that live in memory. Counts writes to disk so tests can see when the program
// would have saved, and can be told to fail them.
class MemoryDefaults final : public platform::Defaults {
public:
    class Domain final : public platform::DefaultsDomain {
    public:
        explicit Domain(QString name) : name_(std::move(name)) { }

        QString name() const override { return name_; }
        std::optional<QVariant> value(const QString& key) const override;
        std::expected<void, platform::DefaultsError> setValue(
            const QString& key, const QVariant& value) override;
        void remove(const QString& key) override;
        QVariantMap dictionary() const override { return values_; }
        std::expected<void, platform::DefaultsError> replaceDictionary(const QVariantMap& values) override;
        std::expected<void, platform::DefaultsError> synchronize() override;
        std::expected<void, platform::DefaultsError> removePersistentDomain() override;

        // What the last successful synchronize() stored.
        const QVariantMap& stored() const { return stored_; }
        int synchronizeCount() const { return synchronizeCount_; }
        void setFailWrites(bool fail) { failWrites_ = fail; }
        // A test's first start: the domain tells it was empty when first read.
        bool startedEmpty() const override { return startedEmpty_; }
        void setStartedEmpty(bool empty) { startedEmpty_ = empty; }

    private:
        QString name_;
        QVariantMap values_;
        QVariantMap stored_;
        bool dirty_ = false;
        bool failWrites_ = false;
        bool startedEmpty_ = false;
        int synchronizeCount_ = 0;
    };

    Domain& domain(const QString& name) override;
    std::vector<platform::DefaultsLoadIssue> takeLoadIssues() override { return std::exchange(issues_, {}); }

    void addLoadIssue(platform::DefaultsLoadIssue issue) { issues_.push_back(std::move(issue)); }

private:
    std::map<QString, std::unique_ptr<Domain>> domains_;
    std::vector<platform::DefaultsLoadIssue> issues_;
};

} // namespace deze::sim
