// Filling and sending a search form of the page on display: the word goes
// into the form's text box, then the form's submit controls are clicked.
// Runs in the program's own script world, like pagehooks.js.
(function () {
    'use strict';
    var lex = window.lexomancer = window.lexomancer || {};

    function formAt(doc, formNumber) {
        var forms = doc.getElementsByTagName('FORM');
        return formNumber >= 0 && formNumber < forms.length ? forms[formNumber] : null;
    }

    // The document of frame i of a document; null when there is no such
    // frame or it belongs to another site.
    lex.frameDocument = function (doc, index) {
        try {
            var frames = doc.defaultView.frames;
            if (index < 0 || index >= frames.length) {
                return null;
            }
            var frame = frames[index];
            return frame && frame.document ? frame.document : null;
        } catch (e) {
            return null;
        }
    };

    // Puts the text into the named field, or without a name into the first
    // text box, of the form; elements that fail are skipped.
    lex.fillFormText = function (doc, formNumber, fieldName, text) {
        var form = formAt(doc, formNumber);
        if (!form) {
            return false;
        }
        var elements = form.elements;
        for (var i = 0; i < elements.length; ++i) {
            try {
                var element = elements[i];
                var match = fieldName ? element.name === fieldName
                                      : String(element.type).toLowerCase() === 'text';
                if (match) {
                    element.value = text;
                    return true;
                }
            } catch (e) {
                // the next element
            }
        }
        return false;
    };

    // Clicks every control that matches, in order: by name or id when a
    // control name is given, else every submit, image or button control.
    lex.clickFormControls = function (elements, controlName) {
        var count = elements.length;
        var clicked = false;
        for (var i = 0; i < count; ++i) {
            var element = elements[i];
            var name = '';
            var id = '';
            var type = '';
            try {
                name = String(element.name || '');
                id = String(element.id || '');
                type = String(element.type || '').toLowerCase();
            } catch (e) {
                name = id = type = '';
            }
            var match = controlName ? (controlName === name || controlName === id)
                                    : (type === 'submit' || type === 'image' || type === 'button');
            if (match && element) {
                element.click();
                clicked = true;
            }
        }
        return clicked;
    };

    // The form's controls first; then its INPUT elements, which reach image
    // buttons that the form's element list leaves out; then its first picture.
    lex.submitForm = function (doc, formNumber, controlName) {
        if (!doc) {
            return false;
        }
        var form = formAt(doc, formNumber);
        if (!form) {
            return false;
        }
        if (lex.clickFormControls(form.elements, controlName) ||
            lex.clickFormControls(form.getElementsByTagName('INPUT'), controlName)) {
            return true;
        }
        var pictures = form.getElementsByTagName('Img');
        if (pictures.length > 0) {
            pictures[0].click();
            return true;
        }
        return false;
    };

    // A page without frames has its own form filled; a page with frames has
    // the form of the first frame that takes the text.
    lex.fillAndSubmit = function (formNumber, fieldName, text, controlName) {
        var filled = null;
        var frameCount = window.frames.length;
        if (frameCount <= 0) {
            if (lex.fillFormText(document, formNumber, fieldName, text)) {
                filled = document;
            }
        } else {
            for (var i = 0; i < frameCount && !filled; ++i) {
                var doc = lex.frameDocument(document, i);
                if (doc && doc.getElementsByTagName('FORM').length > 0 &&
                    lex.fillFormText(doc, formNumber, fieldName, text)) {
                    filled = doc;
                }
            }
        }
        if (!filled) {
            return {filled: false, submitted: false};
        }
        return {filled: true, submitted: lex.submitForm(filled, formNumber, controlName)};
    };
}());
