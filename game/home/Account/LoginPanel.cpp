/*
 * Passes the typed user name and password to the sign-in provider. OnBtnLogin leaves the form open
 * when a field is missing, a text is empty or the provider is of another kind, and hides it once
 * the login is handed over. Cancel hides the form and sends nothing.
 */
#include "home/Account/LoginPanel.h"

#include "backend/Auth/AuthExt.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "home/Account/AccountText.h"

namespace OrvaneTeam {

std::string LoginPanel::CleanInput(std::string_view raw) { return AccountText::CleanInput(raw); }

Tessmor::UserPasswordAuthProvider* LoginPanel::UserPasswordProvider() {
  // The cast gives null both for no provider and for one of another type, so a single test covers
  // the two cases.
  auto* provider = dynamic_cast<Tessmor::UserPasswordAuthProvider*>(Tessmor::AuthExt::Provider());
  if (provider == nullptr) engine::Debug::LogError("Auth provider is not UserPasswordAuthProvider");
  return provider;
}

void LoginPanel::Start() {
  engine::Ref<LoginPanel> self(this);
  if (btnLogin) btnLogin->onClick().AddListener([self] {
    if (self) self->OnBtnLogin();
  });
  if (btnCancel) btnCancel->onClick().AddListener([self] {
    if (self) self->OnBtnCancel();
  });
}

void LoginPanel::OnBtnLogin() {
  if (!txtUserName || !txtPassword) return;
  const std::string& password = txtPassword->text();
  if (txtUserName->text().empty() || password.empty()) return;
  // A name made only of dropped characters is as empty as no name.
  std::string username = CleanInput(txtUserName->text());
  if (username.empty()) return;
  Tessmor::UserPasswordAuthProvider* provider = UserPasswordProvider();
  if (provider == nullptr) return;
  // The password goes as typed: cleaning would change the secret.
  provider->Login(std::move(username), password);
  // The form closes without looking at a login result.
  gameObject().SetActive(false);
}

void LoginPanel::OnBtnCancel() { gameObject().SetActive(false); }

}  // namespace OrvaneTeam
