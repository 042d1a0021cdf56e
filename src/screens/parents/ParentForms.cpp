#include "screens/parents/ParentForms.h"

#include "frame/Dates.h"
#include "model/LocalStorage.h"
#include "services/backend/BackendHelper.h"

namespace zumora {

std::string ParentForms::appField(const char* name) {
    auto record = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    if (!record || !record->is_object() || !record->contains(name)) return "";
    return BackendHelper::recordText((*record)[name]);
}

std::string ParentForms::now() { return FWHelper::getISODate(FWHelper::getGMTTimeStamp()).value_or(""); }

}  // namespace zumora
