// The Images tab's hooks into a loaded page. This runs in a script world of
// the program's own, which the page's scripts cannot see, and calls only
// the two hooks the program publishes: click (a picture to choose) and
// keyUp (keys that go on to the main window).
(function () {
    'use strict';
    var lex = window.lexomancer = window.lexomancer || {};
    var hooks = null;
    var waiting = [];
    var panelVisible = true;
    var smallestSide = 30;

    // Calls made before the channel is up are sent once it is.
    function call(name, args) {
        if (hooks) {
            hooks[name].apply(hooks, args);
        } else {
            waiting.push([name, args]);
        }
    }

    if (typeof qt !== 'undefined' && qt.webChannelTransport) {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            hooks = channel.objects.lexomancerHooks;
            var queued = waiting;
            waiting = [];
            queued.forEach(function (c) { call(c[0], c[1]); });
        });
    }

    function whole(value) {
        var n = parseInt(value, 10);
        return isNaN(n) ? null : n;
    }

    // A click on a picture larger than 30 x 30 chooses it and does nothing
    // else; every other click acts as usual. Only the learner's own clicks
    // and keys count, not those a script makes.
    function onClick(event) {
        if (!panelVisible || !event.isTrusted) {
            return;
        }
        var element = event.target;
        if (!element || !element.tagName || element.tagName.toUpperCase() !== 'IMG') {
            return;
        }
        var width = whole(element.width);
        var height = whole(element.height);
        if (width === null || height === null) {
            width = 0;
            height = 0;
        }
        if (width > smallestSide && height > smallestSide) {
            event.preventDefault();
            call('click', [String(element.src), width, height]);
        }
    }

    function onKeyUp(event) {
        if (event.isTrusted) {
            call('keyUp', [event.keyCode]);
        }
    }

    // The mark is an expando of this script world, unseen by the page.
    function hook(doc) {
        if (!doc || doc.lexomancerHooked) {
            return;
        }
        doc.lexomancerHooked = true;
        doc.addEventListener('click', onClick, false);
        doc.addEventListener('keyup', onKeyUp, false);
    }

    // Hooks the page, and each frame of a complete page that has more than
    // one. Frames of other sites cannot be reached and are left alone.
    lex.attachHooks = function (visible) {
        panelVisible = !!visible;
        hook(document);
        if (document.readyState === 'complete' && window.frames.length > 1) {
            for (var i = 0; i < window.frames.length; ++i) {
                hook(lex.frameDocument(document, i));
            }
        }
        return true;
    };

    lex.setPanelVisible = function (visible) {
        panelVisible = !!visible;
        return true;
    };

    // Image search pages start below their header once, while still at top.
    lex.scrollImagesPage = function () {
        if (document.readyState !== 'complete' || !document.body) {
            return false;
        }
        var scroller = document.scrollingElement || document.body;
        if (document.body.scrollTop > 0 || scroller.scrollTop > 0) {
            return false;
        }
        window.scrollTo(0, 130);
        return true;
    };
}());
