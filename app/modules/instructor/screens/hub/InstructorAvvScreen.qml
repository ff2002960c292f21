import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The data-processing agreement form, shown as a full-screen dialog page. It closes with
// pageResult true only after a recorded acceptance.
AppPage {
    id: page
    objectName: "InstructorAvvScreen"
    title: "Auftragsverarbeitungsvertrag"
    backButtonName: "avvClose"
    backToolTip: "Schließen"
    pageResult: false
    popOnBack: !vm.submitting

    InstructorAvvFormModel {
        id: vm
        page: page
        onAccepted: (organization) => {
            successDialog.organization = organization
            successDialog.open()
        }
    }

    // Field errors show once the form was submitted, and follow the text from then on.
    property bool validated: false

    function fieldValues() {
        return {
            organization: orgField.text, street: streetField.text, zip: zipField.text, city: cityField.text,
            fullName: nameField.text, role: roleField.text, email: emailField.text
        }
    }
    function submit() {
        page.forceActiveFocus()
        page.validated = true
        const fields = [orgField, streetField, zipField, cityField, nameField, roleField, emailField]
        for (let i = 0; i < fields.length; ++i) {
            if (fields[i].decoration.errorText.length > 0)
                return
        }
        vm.submit(page.fieldValues())
    }

    component FormField: AppTextFormField {
        property bool email: false
        Layout.fillWidth: true
        decoration.border: InputDecoration.Outline
        decoration.dense: true
        decoration.errorText: !page.validated ? "" : (email ? vm.emailError(text) : vm.requiredError(text))
        readOnly: vm.submitting
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + 44
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: form
            x: 20
            y: 12
            width: flick.width - 40
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: "Auftragsverarbeitungsvertrag abschließen"
                font.pixelSize: 22
                font.bold: true
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: "Bitte geben Sie die Daten der Organisation an, für die Sie den Auftragsverarbeitungsvertrag abschließen."
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }
            FormField {
                id: orgField
                objectName: "avvOrganization"
                decoration.labelText: "Organisation / Schule / Unternehmen *"
                capitalization: AppTextInput.CapitalizationWords
            }
            FormField {
                id: streetField
                objectName: "avvStreet"
                decoration.labelText: "Straße und Hausnummer *"
                capitalization: AppTextInput.CapitalizationWords
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                FormField {
                    id: zipField
                    objectName: "avvZip"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 110
                    decoration.labelText: "PLZ *"
                    keyboardType: AppTextInput.KeyboardNumber
                    inputFilters: [AppTextInput.allow("[0-9A-Za-z]")]
                }
                FormField {
                    id: cityField
                    objectName: "avvCity"
                    decoration.labelText: "Ort *"
                    capitalization: AppTextInput.CapitalizationWords
                }
            }
            FormField {
                id: nameField
                objectName: "avvFullName"
                decoration.labelText: "Vor- und Nachname *"
                capitalization: AppTextInput.CapitalizationWords
            }
            FormField {
                id: roleField
                objectName: "avvRole"
                decoration.labelText: "Funktion in der Organisation *"
                decoration.hintText: "z. B. Lehrkraft, Dozent, Ausbilder, Geschäftsführung"
                capitalization: AppTextInput.CapitalizationSentences
            }
            FormField {
                id: emailField
                objectName: "avvEmail"
                email: true
                initialValue: vm.initialEmail
                decoration.labelText: "E-Mail-Adresse *"
                keyboardType: AppTextInput.KeyboardEmail
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: "Auftragsverarbeitungsvertrag"
                font.bold: true
                font.pixelSize: 16
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: "Es gilt der Auftragsverarbeitungsvertrag für Quorelle / IT – Tavorin, Fassung 1.2 vom 2026-09-23."
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    objectName: "avvShowPdf"
                    look: AppButton.Outlined
                    iconName: "visibility_outlined"
                    text: "AVV anzeigen"
                    enabled: !vm.submitting
                    onClicked: {
                        vm.clearError()
                        AppNavigator.push("InstructorAvvPdfScreen")
                    }
                }
                AppButton {
                    objectName: "avvDownloadPdf"
                    look: AppButton.Outlined
                    iconName: "download"
                    text: "AVV als PDF herunterladen"
                    enabled: !vm.submitting
                    onClicked: vm.downloadPdf()
                }
            }
            CheckBox {
                id: authority
                objectName: "avvAuthority"
                Layout.fillWidth: true
                enabled: !vm.submitting
                text: "Ich bestätige, dass ich berechtigt bin, für die oben angegebene Organisation zu handeln und den Auftragsverarbeitungsvertrag abzuschließen."
                contentItem: Text {
                    leftPadding: authority.indicator.width + authority.spacing
                    text: authority.text
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                    verticalAlignment: Text.AlignVCenter
                }
            }
            CheckBox {
                id: contract
                objectName: "avvContract"
                Layout.fillWidth: true
                enabled: !vm.submitting
                text: "Ich habe den Auftragsverarbeitungsvertrag (Fassung 1.2 vom 2026-09-23) gelesen und stimme diesem im Namen der oben angegebenen Organisation zu."
                contentItem: Text {
                    leftPadding: contract.indicator.width + contract.spacing
                    text: contract.text
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Text {
                objectName: "avvError"
                Layout.fillWidth: true
                visible: vm.errorText.length > 0
                text: vm.errorText
                wrapMode: Text.Wrap
                color: page.theme.error
            }
            AppButton {
                objectName: "avvSubmit"
                Layout.fillWidth: true
                text: "AVV verbindlich abschließen"
                busy: vm.submitting
                enabled: !vm.submitting && authority.checked && contract.checked
                onClicked: page.submit()
            }
            Text {
                Layout.fillWidth: true
                text: "Ohne abgeschlossenen AVV können Sie den Dozentenmodus (Klassen, Tests anlegen) nicht nutzen. Schülerinnen und Schüler können weiterhin mit einem Beitrittscode teilnehmen."
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.mutedText
            }
        }
    }

    AppDialog {
        id: successDialog
        objectName: "avvSuccessDialog"
        property string organization: ""
        parent: Overlay.overlay
        width: Math.min(page.width - 48, 460)
        title: "AVV erfolgreich abgeschlossen"
        closePolicy: Popup.NoAutoClose
        Text {
            width: successDialog.availableWidth
            text: "Der Auftragsverarbeitungsvertrag, Fassung 1.2 vom 2026-09-23, wurde für " + successDialog.organization
                  + " elektronisch abgeschlossen. Die Vertragsdaten wurden dokumentiert."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: successDialog.theme.onSurface
        }
        footer: DialogButtonBox {
            AppButton {
                objectName: "avvSuccessContinue"
                text: "Weiter"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: {
            page.pageResult = true
            AppNavigator.pop()
        }
    }
}
