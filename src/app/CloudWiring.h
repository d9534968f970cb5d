#pragma once
// Plugs the cloud save into the features that call it or answer it: one
// CloudSaveManager from the splash on, the splash's load after sign-in, the
// pause windows of the scene changes, the lobby's play button, the economy's
// cloud points, the setup-file reload and the online rooms' player code.
// Without a cloud store address (the setting "cloud") no manager is made.
namespace zup::app {

void wireCloudSave();

}  // namespace zup::app
