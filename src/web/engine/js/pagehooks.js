// The Images tab's hooks into a loaded page. This runs in a script world of
// the program's own, which the page's scripts cannot see, and calls only
// the hooks the program publishes: click (a picture to choose), picture
// (what the page holds of that picture), pressed (the link of a picture
// pressed to be chosen) and keyUp (keys that go on to the main window).
(function () {
    'use strict';
    var lex = window.lexomancer = window.lexomancer || {};
    var hooks = null;
    var waiting = [];
    var panelVisible = true;
    var smallestSide = 30;
    // The longest picture address the program takes: a picture of 32 MB
    // as base64 text and room for its "data:" header (MaxPictureAddressLength
    // of uPictureCache.h). A longer address cannot hold a picture the
    // program would take, so it is not sent.
    var longestSource = 4 * Math.ceil(32 * 1024 * 1024 / 3) + 1024;
    // How long the page's own cache is given to hand over a picture file
    // before the pixels on show are taken instead.
    var fetchLimitMs = 2500;
    // Clicks are counted from a number of their own on every page, so
    // that a late answer of the page before is not taken for this one's.
    var clicks = Math.floor(Math.random() * 0x40000000);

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

    function hookedTarget(event) {
        var element = event.target;
        var doc = element && (element.ownerDocument || element);
        return !!(doc && doc.lexomancerHooked);
    }

    // The picture an event of the learner's would choose: a picture larger
    // than 30 x 30 on a hooked document while the panel is visible; null
    // for every other event, which acts as usual. Events that scripts make
    // do not count.
    function choosable(event) {
        if (!panelVisible || !event.isTrusted || !hookedTarget(event)) {
            return null;
        }
        var element = event.target;
        if (!element.tagName || element.tagName.toUpperCase() !== 'IMG') {
            return null;
        }
        var width = whole(element.width);
        var height = whole(element.height);
        if (width === null || height === null) {
            width = 0;
            height = 0;
        }
        return width > smallestSide && height > smallestSide ? {element: element, width: width, height: height}
                                                             : null;
    }

    // Whether the picture has been loaded and is shown.
    function isShown(element) {
        return !!element.complete && element.naturalWidth > 0 && element.naturalHeight > 0;
    }

    // The address of the picture on show: of the candidate of its srcset
    // the page shows, else its src.
    function addressOf(element) {
        var src = String(element.src);
        if (!isShown(element) || !element.currentSrc || /^data:/i.test(src)) {
            return src;
        }
        try {
            return new URL(element.currentSrc, document.baseURI).href;
        } catch (e) {
            return src;
        }
    }

    // The text after the comma of a "data:...;base64," address; empty when
    // it is longer than any picture the program takes.
    function base64Of(address) {
        var comma = address.indexOf(',');
        var text = comma < 0 ? '' : address.substring(comma + 1);
        return text.length <= longestSource ? text : '';
    }

    // The pixels the page shows of a picture, as a PNG file; empty for a
    // picture of another site that the page may not read.
    function drawn(element) {
        try {
            var canvas = document.createElement('canvas');
            canvas.width = element.naturalWidth;
            canvas.height = element.naturalHeight;
            canvas.getContext('2d').drawImage(element, 0, 0);
            return base64Of(canvas.toDataURL('image/png'));
        } catch (e) {
            return '';
        }
    }

    // Whether a web address is of the page's own site.
    function ofThisSite(address) {
        try {
            var url = new URL(address, document.baseURI);
            return /^https?:$/.test(url.protocol) && url.origin === window.location.origin;
        } catch (e) {
            return false;
        }
    }

    // What the page holds of a picture it shows, for done: the picture's
    // own file when the page's site serves it (from the page's cache, with
    // its cookies, as the page loaded it), else the pixels on show.
    function pictureOf(element, address, done) {
        var answered = false;
        function answer(data) {
            if (!answered) {
                answered = true;
                done(data);
            }
        }
        function pixels() {
            answer(drawn(element));
        }
        if (!ofThisSite(address) || typeof fetch !== 'function') {
            pixels();
            return;
        }
        var stop = typeof AbortController === 'function' ? new AbortController() : null;
        var timer = setTimeout(function () {
            if (stop) {
                stop.abort();
            }
            pixels();
        }, fetchLimitMs);
        fetch(address, {cache: 'force-cache', credentials: 'same-origin', signal: stop ? stop.signal : undefined})
            .then(function (response) {
                if (!response.ok) {
                    throw new Error('no picture');
                }
                return response.blob();
            })
            .then(function (blob) {
                clearTimeout(timer);
                // A drawing is sent as the pixels it makes.
                if (/svg/i.test(blob.type) || blob.size > 32 * 1024 * 1024) {
                    pixels();
                    return;
                }
                var reader = new FileReader();
                reader.onload = function () {
                    var data = base64Of(String(reader.result));
                    if (data) {
                        answer(data);
                    } else {
                        pixels();
                    }
                };
                reader.onerror = pixels;
                reader.readAsDataURL(blob);
            })
            .catch(function () {
                clearTimeout(timer);
                pixels();
            });
    }

    // The link a picture is in; empty when it is in none.
    function linkOf(element) {
        var link = element.closest ? element.closest('a[href], area[href]') : null;
        return link ? String(link.href) : '';
    }

    // A press, a release or a click on a picture to choose does nothing but
    // choose it: the page's own handlers do not see it and its default
    // action (following a link, dragging, opening it elsewhere) is kept
    // from happening. These listeners sit in the capture phase of the
    // window, so they come before every listener of the page's.
    var pressEvents = ['pointerdown', 'mousedown'];
    var otherEvents = ['pointerup', 'mouseup', 'click', 'auxclick', 'dblclick'];

    function onPress(event) {
        var picture = choosable(event);
        // The program refuses to follow the link of a picture being chosen,
        // should the page still try; any other press on a hooked document
        // lifts that. Pointer down comes first of a press.
        if (event.type === 'pointerdown' && event.isTrusted && hookedTarget(event)) {
            call('pressed', [picture ? linkOf(picture.element) : '']);
        }
        if (picture) {
            swallow(event);
        }
    }

    function onOther(event) {
        var picture = choosable(event);
        if (!picture) {
            return;
        }
        swallow(event);
        if (event.type === 'click') {
            if (event.button === 0) {
                var element = picture.element;
                var src = addressOf(element);
                if (src.length > longestSource) {
                    src = '';
                }
                var id = ++clicks;
                // A picture in its own address needs nothing more.
                var shown = src !== '' && !/^data:/i.test(src) && isShown(element);
                call('click', [src, picture.width, picture.height, id, shown]);
                if (shown) {
                    pictureOf(element, src, function (data) { call('picture', [id, data]); });
                }
            }
            // Once the click is over, its link may be followed again.
            setTimeout(function () { call('pressed', ['']); }, 0);
        }
    }

    function swallow(event) {
        if (event.cancelable) {
            event.preventDefault();
        }
        event.stopImmediatePropagation();
    }

    function listen(win) {
        if (!win || win.lexomancerListening) {
            return;
        }
        win.lexomancerListening = true;
        pressEvents.forEach(function (type) { win.addEventListener(type, onPress, true); });
        otherEvents.forEach(function (type) { win.addEventListener(type, onOther, true); });
    }

    // The page's window is listened to from its start, before any script
    // of the page's runs; its clicks choose pictures once it is hooked.
    listen(window);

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
        listen(doc.defaultView);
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
