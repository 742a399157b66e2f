# Stack probes.
#
# Windows commits a thread's stack a page at a time: touching the guard page
# below the committed part commits it and moves the guard down by one page,
# while touching any page further down is an access violation.  A frame or a
# dynamic allocation larger than a page must therefore touch every page on
# its way down, from the top.

	.text

# ___chkstk, __alloca: allocate %eax bytes on the stack.  On return %esp is
# %eax bytes below its value before the call and every page in between has
# been touched.  Only %eax and the flags change.  Frames of 4000 bytes and
# more call __alloca from their prologue, and so does alloca with a size that
# is not a small constant.
	.globl	___chkstk
	.globl	__alloca
	.p2align 4
___chkstk:
__alloca:
	pushl	%ecx
	leal	8(%esp), %ecx		# the stack pointer before the call
	cmpl	$0x1000, %eax
	jb	2f
1:	subl	$0x1000, %ecx
	testl	%eax, (%ecx)		# touch the next page down
	subl	$0x1000, %eax
	cmpl	$0x1000, %eax
	jae	1b
2:	subl	%eax, %ecx
	testl	%eax, (%ecx)		# touch the last page
	movl	%esp, %eax
	movl	%ecx, %esp		# the saved words stay above the new %esp
	movl	(%eax), %ecx
	movl	4(%eax), %eax		# the return address
	jmp	*%eax

# ___chkstk_ms: touch every page of the %eax bytes below the stack pointer of
# the caller, which then subtracts %eax from %esp itself.  %esp and every
# register are kept; only the flags change.
	.globl	___chkstk_ms
	.p2align 4
___chkstk_ms:
	pushl	%ecx
	pushl	%eax
	leal	12(%esp), %ecx		# the stack pointer before the call
	cmpl	$0x1000, %eax
	jb	2f
1:	subl	$0x1000, %ecx
	testl	%eax, (%ecx)		# touch the next page down
	subl	$0x1000, %eax
	cmpl	$0x1000, %eax
	jae	1b
2:	subl	%eax, %ecx
	testl	%eax, (%ecx)		# touch the last page
	popl	%eax
	popl	%ecx
	ret
