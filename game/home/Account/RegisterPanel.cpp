/*
 * Gathers the four registration texts into one record and hands it to the same provider that the
 * login form uses. The form stays open, with nothing sent, when a field is missing, a text is
 * empty or the provider is of another kind. Otherwise it hides right after the handover.
 */
#include "home/Account/RegisterPanel.h"

#include "backend/Auth/LoginRecords.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "home/Account/AccountText.h"
#include "home/Account/LoginPanel.h"

namespace OrvaneTeam {

std::string RegisterPanel::CleanInput(std::string_view raw) { return AccountText::CleanInput(raw); }

void RegisterPanel::Start() {
  engine::Ref<RegisterPanel> self(this);
  if (btnRegister) btnRegister->onClick().AddListener([self] {
    if (self) self->OnBtnRegister();
  });
  if (btnCancel) btnCancel->onClick().AddListener([self] {
    if (self) self->OnBtnCancel();
  });
}

void RegisterPanel::OnBtnRegister() {
  if (!txtUserName || !txtPassword || !txtDisplayName || !txtEmail) return;
  // The raw texts are tested first; for the password this is the only emptiness test, since the
  // later one covers just the cleaned texts.
  if (txtUserName->text().empty() || txtPassword->text().empty() || txtDisplayName->text().empty() ||
      txtEmail->text().empty())
    return;
  Tessmor::UserRegister record;
  record.username = CleanInput(txtUserName->text());
  record.displayName = CleanInput(txtDisplayName->text());
  record.email = CleanInput(txtEmail->text());
  // Texts that cleaning empties are refused like empty ones; the password is never cleaned.
  if (record.username.empty() || record.displayName.empty() || record.email.empty()) return;
  record.password = txtPassword->text();
  Tessmor::UserPasswordAuthProvider* provider = LoginPanel::UserPasswordProvider();
  if (provider == nullptr) return;
  // The record is moved away here and must not be read afterwards.
  provider->Register(std::move(record));
  gameObject().SetActive(false);
}

void RegisterPanel::OnBtnCancel() { gameObject().SetActive(false); }

}  // namespace OrvaneTeam
